// The Facebook and Google accounts the host's stand-in sessions sign in with; the stand-in
// game server knows the same ones, so a social sign-in can be played end to end.
#pragma once

namespace host {

struct SocialTestAccount {
    const char* platform;
    const char* userId;
    const char* accessToken;
    const char* userName;
};

inline constexpr SocialTestAccount kFacebookTestAccount{"facebook", "fb-test-1", "fb-test-access-1", "Test Facebook Player"};
inline constexpr SocialTestAccount kGoogleTestAccount{"googlePlus", "gp-test-1", "gp-test-access-1", "Test Google Player"};

} // namespace host
