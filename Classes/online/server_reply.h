// Reading the game server's replies, which are outside input: no exception escapes, and a
// member of the wrong type reads as missing.
#pragma once
#include <json/value.h>
#include <string>

namespace eng { class HttpResponse; }

// False (out untouched) when the text is empty or is not JSON; a bare string is JSON.
bool parseJson(const std::string& text, Json::Value& out);
// The member as text; "" when v is not an object or the member is not text.
std::string textMember(const Json::Value& v, const char* name);
// The tag, the request's headers and the status, as the client logs every reply.
void logReplyHead(const eng::HttpResponse* response);
