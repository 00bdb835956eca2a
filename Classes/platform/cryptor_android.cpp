#include "platform/cryptor_android.h"
#include "platform/host_call.h"

namespace {
const char* const kCipherSig = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
}

std::string Cryptor_android::encryptWithKey(const std::string& data, const std::string& key) {
    return hostcall::callString("encryptWithKey", kCipherSig, {data, key});
}

std::string Cryptor_android::decryptWithKey(const std::string& data, const std::string& key) {
    return hostcall::callString("decryptWithKey", kCipherSig, {data, key});
}
