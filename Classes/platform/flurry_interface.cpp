#include "platform/flurry_interface.h"
#include "platform/host_call.h"

void FlurryInterface::startFlurry(const std::string&) {}

void FlurryInterface::logEvent(const std::string& name) {
    hostcall::callVoid("flurryLogEvent", "(Ljava/lang/String;)V", {name});
}

void FlurryInterface::logDataEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    hostcall::Args args{name};
    for (const auto& [key, value] : params) { // std::map walks its keys in ascending order
        args.push_back(key);
        args.push_back(value);
    }
    hostcall::callVoid("flurryLogEventWithParameters", "(Ljava/lang/String;[Ljava/lang/String;)V", args);
}
