#include "sdk/adkit/adkit.h"

namespace adkit {

Kit* Kit::getInstance() { static Kit k; return &k; }

void Kit::connect(const std::string& sdkKey, ConnectListener* l) {
    record("connect " + std::string(sdkKey.empty() ? "(no key)" : "key"));
    pendingConnect_ = l;
}

void Kit::service() {
    if (!pendingConnect_) return;
    ConnectListener* l = pendingConnect_;
    pendingConnect_ = nullptr;
    connected_ = connectSucceeds_;
    if (connectSucceeds_) l->onConnectSuccess(); else l->onConnectFailure();
}

size_t Kit::count(const std::string& verb) const {
    size_t n = 0;
    for (const auto& c : calls_) if (c.compare(0, verb.size(), verb) == 0) ++n;
    return n;
}

void Kit::reset() { *this = Kit(); }

} // namespace adkit
