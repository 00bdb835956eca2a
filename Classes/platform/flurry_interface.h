// Analytics events, logged by the host.
#pragma once
#include <map>
#include <string>

class FlurryInterface {
public:
    static void startFlurry(const std::string& apiKey);
    static void logEvent(const std::string& name);
    // The parameters go as one flat array: each key, then its value, in ascending key order.
    static void logDataEvent(const std::string& name, const std::map<std::string, std::string>& params);
};
