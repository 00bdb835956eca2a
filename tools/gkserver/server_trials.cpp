#include "server_trials.h"
#include "online/payload_codecs.h"
#include "sdk/hostcipher/host_cipher.h"
#include <httplib.h>
#include <json/reader.h>
#include <openssl/ssl.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace gkserver {

namespace {

std::string packed(const std::string& zipped) {
    int n = 0;
    char* text = base64(zipped.data(), int(zipped.size()), &n);
    std::string s = text ? std::string(text, size_t(n)) : "";
    std::free(text);
    return s;
}

std::string batchOf(const std::string& zipped, const std::string& token, const std::string& key) {
    return "data=" + hostcipher::encrypt(packed(zipped), key) + "&token=" + hostcipher::encrypt(token, key);
}

bool parseJson(const std::string& text, Json::Value& out) {
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    std::string errs;
    return r->parse(text.data(), text.data() + text.size(), &out, &errs);
}

} // namespace

std::string signInBody(const Json::Value& request, const std::string& serverKey) {
    return "data=" + hostcipher::encrypt(request.toStyledString(), serverKey);
}

std::string batchBody(const Json::Value& commands, const std::string& token, const std::string& serverKey) {
    return batchOf(compress_string(commands.toStyledString(), 9), token, serverKey);
}

std::string bombBody(size_t inflatedBytes, const std::string& token, const std::string& serverKey) {
    // One megabyte of zeros deflated once and flushed to a byte boundary, so the same
    // bytes can stand for every further megabyte; then an empty final block and the
    // checksum, which for n zeros is (n mod 65521) << 16 | 1.
    const size_t mb = 1 << 20, count = (inflatedBytes + mb - 1) / mb;
    std::vector<unsigned char> zeros(mb, 0), seg(mb);
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    deflateInit2(&zs, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    zs.next_in = zeros.data();
    zs.avail_in = uInt(mb);
    zs.next_out = seg.data();
    zs.avail_out = uInt(seg.size());
    deflate(&zs, Z_FULL_FLUSH);
    std::string segment(reinterpret_cast<char*>(seg.data()), zs.total_out);
    deflateEnd(&zs);
    std::string z = "\x78\xda";
    z.reserve(2 + segment.size() * count + 6);
    for (size_t i = 0; i < count; ++i) z += segment;
    z += std::string("\x03\x00", 2);
    unsigned long adler = ((count * mb) % 65521) << 16 | 1;
    for (int shift = 24; shift >= 0; shift -= 8) z += char((adler >> shift) & 0xff);
    return batchOf(z, token, serverKey);
}

Json::Value loadCommand(const std::string& id) {
    Json::Value c(Json::objectValue);
    c["id"] = id;
    c["cmd"] = "sharedobject_load";
    c["platform"] = "jestly";
    c["thirdPartyId"] = "";
    return c;
}

Json::Value saveCommand(const std::string& id, const Json::Value& record) {
    Json::Value c(Json::objectValue);
    c["id"] = id;
    c["cmd"] = "sharedobject_save";
    c["DataBlob"] = record;
    return c;
}

static std::unique_ptr<httplib::SSLClient> clientFor(int port, const std::string& caFile) {
    std::unique_ptr<httplib::SSLClient> c(new httplib::SSLClient("127.0.0.1", port));
    c->set_ca_cert_path(caFile.c_str());
    c->enable_server_certificate_verification(true);
    c->set_connection_timeout(5);
    c->set_read_timeout(20);
    c->set_write_timeout(20);
    c->set_tcp_nodelay(true);  // as libcurl does by default
    return c;
}

// The socket sends from the given local address (one of 127.0.0.0/8 for a trial's many
// clients); 0 when it could be bound there.
static int bindFrom(int fd, const std::string& address) {
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, address.c_str(), &from.sin_addr);
    return bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
}

Reply post(int port, const std::string& caFile, const std::string& path, const std::string& body,
           const std::string& type, const std::string& fromAddress) {
    auto c = clientFor(port, caFile);
    if (!fromAddress.empty())
        c->set_socket_options([fromAddress](int fd) { bindFrom(fd, fromAddress); });
    Reply r;
    if (auto res = c->Post(path.c_str(), body, type.c_str())) {
        r.status = res->status;
        r.body = res->body;
    }
    return r;
}

std::string tokenOf(const Reply& r) {
    Json::Value v;
    if (r.status != 200 || !parseJson(r.body, v) || !v.isObject() || !v["payload"].isObject() ||
        !v["payload"]["token"].isString())
        return "";
    return v["payload"]["token"].asString();
}

Json::Value entriesOf(const Reply& r, const std::string& serverKey) {
    Json::Value v, plain;
    if (r.status != 200 || !parseJson(r.body, v) || !v.isString()) return Json::Value();
    if (!parseJson(hostcipher::decrypt(v.asString(), serverKey), plain) || !plain.isObject() ||
        !plain["cmdsRes"].isArray())
        return Json::Value();
    return plain["cmdsRes"];
}

int connectFrom(const std::string& fromAddress, int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    to.sin_port = htons(uint16_t(port));
    if (bindFrom(fd, fromAddress) != 0 || connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool closedWithin(int fd, int ms) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count());
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, left) <= 0) return false;
        char buf[4096];
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return true;  // an answer (a TLS alert) is read past; only the close counts
    }
}

namespace {

// The sessions work on memory, and their bytes go out with MSG_NOSIGNAL: a write to a
// connection the server has closed must not raise SIGPIPE.
void flush(SSL* s, int fd) {
    char out[4096];
    for (int n; (n = BIO_read(SSL_get_wbio(s), out, sizeof out)) > 0;) send(fd, out, size_t(n), MSG_NOSIGNAL);
}

bool handshake(SSL* s, int fd) {
    SSL_set_bio(s, BIO_new(BIO_s_mem()), BIO_new(BIO_s_mem()));
    SSL_set_connect_state(s);
    for (;;) {
        int r = SSL_connect(s);
        flush(s, fd);
        if (r == 1) return true;
        if (SSL_get_error(s, r) != SSL_ERROR_WANT_READ) return false;
        char in[4096];
        ssize_t n = recv(fd, in, sizeof in, 0);
        if (n <= 0) return false;
        BIO_write(SSL_get_rbio(s), in, int(n));
    }
}

} // namespace

Tricklers::Tricklers(int port, const std::vector<std::string>& fromAddresses, int intervalMs, bool afterHandshake) {
    for (const std::string& a : fromAddresses) fds_.push_back(connectFrom(a, port));
    if (afterHandshake) {
        // TLS 1.2 without tickets: nothing comes from the server after the handshake, so
        // open() sees only its close.
        ctx_ = SSL_CTX_new(TLS_client_method());
        SSL_CTX_set_max_proto_version(ctx_, TLS1_2_VERSION);
        SSL_CTX_set_options(ctx_, SSL_OP_NO_TICKET);
        for (int fd : fds_) {
            SSL* s = fd >= 0 ? SSL_new(ctx_) : nullptr;
            if (s && !handshake(s, fd)) { SSL_free(s); s = nullptr; }
            tls_.push_back(s);
        }
    }
    if (intervalMs <= 0) return;
    thread_ = std::thread([this, intervalMs] {
        // The start of a TLS client hello, or of a request, one byte at a time.
        const std::string hello = "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03";
        const std::string request = "POST /accountGuest HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4000\r\n\r\ndata=";
        const std::string& bytes = tls_.empty() ? hello : request;
        for (size_t i = 0; !stop_; ++i) {
            for (size_t k = 0; k < fds_.size(); ++k) {
                const char* b = &bytes[i % bytes.size()];
                if (tls_.empty()) { if (fds_[k] >= 0) send(fds_[k], b, 1, MSG_NOSIGNAL); }
                else if (tls_[k] && SSL_write(tls_[k], b, 1) == 1) flush(tls_[k], fds_[k]);
            }
            for (int t = 0; t < intervalMs && !stop_; t += 10) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
}

Tricklers::~Tricklers() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (SSL* s : tls_) SSL_free(s);
    SSL_CTX_free(ctx_);
    for (int fd : fds_)
        if (fd >= 0) close(fd);
}

int Tricklers::open() const {
    int n = 0;
    for (int fd : fds_) {
        if (fd < 0) continue;
        pollfd p{fd, POLLIN, 0};
        char c;
        n += !(poll(&p, 1, 0) > 0 && recv(fd, &c, 1, MSG_PEEK) <= 0);
    }
    return n;
}

double recordLoadsPerSecond(int port, const std::string& caFile, const std::string& token,
                            const std::string& serverKey, int connections, int ms) {
    Json::Value cmds(Json::arrayValue);
    cmds.append(loadCommand("00_1"));
    const std::string body = batchBody(cmds, token, serverKey);
    std::atomic<long> answers{0};
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < connections; ++i)
        threads.emplace_back([&] {
            auto c = clientFor(port, caFile);
            c->set_keep_alive(true);
            while (std::chrono::steady_clock::now() < until) {
                auto res = c->Post("/api", body, "application/x-www-form-urlencoded");
                if (res && res->status == 200) ++answers;
            }
        });
    for (std::thread& t : threads) t.join();
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return double(answers) / secs;
}

} // namespace gkserver
