// Generated from the build settings; edit the CMake cache, not this file.
#pragma once
// Every value is a string literal put in by the preprocessor, so a change takes effect only in
// sources compiled again.
#define GK_SETTING_SERVER_URL "https://127.0.0.1:8443"
#define GK_SETTING_SERVER_KEY "00112233445566778899aabbccddeeff"
#define GK_SETTING_STORAGE_KEY "QWERTYUIOPASDFGHJ"
#define GK_SETTING_ADKIT_KEY "dev-adkit-key"
#define GK_SETTING_REALTIME_APP_ID "dev-realtime-app-id"
// Host and port without a scheme, unlike the server URL; all four regions are equal here, so they
// name one endpoint.
#define GK_SETTING_REGION_1 "127.0.0.1:5055"
#define GK_SETTING_REGION_2 "127.0.0.1:5055"
#define GK_SETTING_REGION_3 "127.0.0.1:5055"
#define GK_SETTING_REGION_4 "127.0.0.1:5055"
#define GK_SETTING_LINK_RATE "http://127.0.0.1/rate"
#define GK_SETTING_LINK_FACEBOOK "http://127.0.0.1/facebook"
#define GK_SETTING_LINK_WEBSITE "http://127.0.0.1/website"
