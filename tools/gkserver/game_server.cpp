#include "game_server.h"
#include "desktop/host/social_test_accounts.h"
#include "online/payload_codecs.h"
#include "sdk/hostcipher/host_cipher.h"
#include <httplib.h>
#include <json/reader.h>
#include <json/writer.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

namespace gkserver {

namespace {

std::string hex(const unsigned char* p, size_t n) {
    static const char d[] = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) { s += d[p[i] >> 4]; s += d[p[i] & 15]; }
    return s;
}

std::string randomHex(size_t bytes) {
    std::vector<unsigned char> b(bytes);
    RAND_bytes(b.data(), int(b.size()));
    return hex(b.data(), b.size());
}

std::string passwordHash(const std::string& password, const std::string& salt) {
    unsigned char out[32];
    PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), reinterpret_cast<const unsigned char*>(salt.data()),
                      int(salt.size()), 10000, EVP_sha256(), sizeof out, out);
    return hex(out, sizeof out);
}

bool parse(const std::string& text, Json::Value& out) {
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    std::string errs;
    try {
        return !text.empty() && r->parse(text.data(), text.data() + text.size(), &out, &errs);
    } catch (const std::exception&) {
        return false;
    }
}

std::string str(const Json::Value& v, const char* k) { return v.isObject() && v[k].isString() ? v[k].asString() : ""; }

// The value of "name=" in a form body; bodies are lower-case hex, so nothing is encoded.
std::string formField(const std::string& body, const std::string& name) {
    size_t at = 0;
    while (at <= body.size()) {
        size_t end = body.find('&', at);
        if (end == std::string::npos) end = body.size();
        if (body.compare(at, name.size() + 1, name + "=") == 0) return body.substr(at + name.size() + 1, end - at - name.size() - 1);
        at = end + 1;
    }
    return "";
}

struct Account {
    long long id = 0;
    std::string userName, jestlyId;
    bool found = false;
};

// Sessions an account keeps at once; signing in on one more device ends the oldest.
constexpr int kSessionsPerAccount = 16;

class Db {
public:
    bool open(const std::string& path, std::string& why) {
        if (db_) return true;
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
            why = "the database " + path + ": " + (db_ ? failure() : "out of memory");
            sqlite3_close(db_);
            db_ = nullptr;
            return false;
        }
        // Freed pages are zeroed, so nothing deleted or replaced lingers in the file.
        const char* schema =
            "PRAGMA secure_delete = ON;"
            "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL,"
            " email TEXT UNIQUE, salt TEXT, pass_hash TEXT, platform TEXT, third_party_id TEXT, user_name TEXT,"
            " jestly_id TEXT, UNIQUE(platform, third_party_id));"
            "CREATE TABLE IF NOT EXISTS sessions (digest TEXT PRIMARY KEY, account_id INTEGER NOT NULL);"
            "CREATE INDEX IF NOT EXISTS sessions_by_account ON sessions (account_id);"
            "CREATE TABLE IF NOT EXISTS records (account_id INTEGER PRIMARY KEY, blob TEXT NOT NULL);";
        path_ = path;
        // SQLite falls back to reading a file it may not write: every save would fail later.
        if (sqlite3_db_readonly(db_, "main") == 1) why = "the database " + path + ": cannot be written";
        else if (exec(schema, why) && migrateTokens(why)) return true;
        // Not a database, or one that cannot be written: nothing is left half open.
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    ~Db() { if (db_) sqlite3_close(db_); }

    // Every value is bound, never spliced into the statement.
    struct Stmt {
        sqlite3_stmt* s = nullptr;
        Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
        ~Stmt() { sqlite3_finalize(s); }
        Stmt& bind(int i, const std::string& v) { sqlite3_bind_text(s, i, v.c_str(), int(v.size()), SQLITE_TRANSIENT); return *this; }
        Stmt& bind(int i, long long v) { sqlite3_bind_int64(s, i, v); return *this; }
        bool row() { return s && sqlite3_step(s) == SQLITE_ROW; }
        bool done() { return s && sqlite3_step(s) == SQLITE_DONE; }
        std::string text(int i) { auto p = sqlite3_column_text(s, i); return p ? reinterpret_cast<const char*>(p) : ""; }
        long long integer(int i) { return sqlite3_column_int64(s, i); }
    };

    Account read(Stmt& q) {
        Account a;
        if (q.row()) { a.found = true; a.id = q.integer(0); a.userName = q.text(1); a.jestlyId = q.text(2); }
        return a;
    }
    Account byToken(const std::string& token) {
        if (token.empty()) return {};
        Stmt q(db_, "SELECT a.id, a.user_name, a.jestly_id FROM sessions s JOIN accounts a ON a.id = s.account_id"
                    " WHERE s.digest = ?");
        return read(q.bind(1, tokenDigest(token)));
    }
    Account bySocial(const std::string& platform, const std::string& id) {
        Stmt q(db_, "SELECT id, user_name, jestly_id FROM accounts WHERE platform = ? AND third_party_id = ?");
        return read(q.bind(1, platform).bind(2, id));
    }
    Account byEmail(const std::string& email, std::string& salt, std::string& hash) {
        Stmt q(db_, "SELECT id, user_name, jestly_id, salt, pass_hash FROM accounts WHERE email = ?");
        q.bind(1, email);
        Account a;
        if (q.row()) {
            a.found = true; a.id = q.integer(0); a.userName = q.text(1); a.jestlyId = q.text(2);
            salt = q.text(3); hash = q.text(4);
        }
        return a;
    }
    Account createSocial(const std::string& platform, const std::string& id, const std::string& name) {
        Stmt q(db_, "INSERT INTO accounts (kind, platform, third_party_id, user_name) VALUES ('social', ?, ?, ?)");
        q.bind(1, platform).bind(2, id).bind(3, name).done();
        return bySocial(platform, id);
    }
    // The salt and hash are made beforehand, outside the database lock.
    Account createEmail(const std::string& email, const std::string& salt, const std::string& hash,
                        const std::string& name) {
        Stmt q(db_, "INSERT INTO accounts (kind, email, salt, pass_hash, user_name, jestly_id) VALUES ('email', ?, ?, ?, ?, ?)");
        q.bind(1, email).bind(2, salt).bind(3, hash).bind(4, name).bind(5, "j" + randomHex(6)).done();
        std::string s, h;
        return byEmail(email, s, h);
    }
    Account createGuest() {
        Stmt q(db_, "INSERT INTO accounts (kind, user_name) VALUES ('guest', '')");
        if (!q.done()) return {};
        Account a;
        a.found = true;
        a.id = sqlite3_last_insert_rowid(db_);
        return a;
    }
    // Guests that never saved a record are kept up to `keep`, the newest; the oldest go with
    // their sessions, so a flood of sign-ins cannot grow the file without end. Answers how
    // many went.
    int dropIdleGuests(int keep) {
        // The newest idle guest past those kept: it and every older one go. Below the bound
        // there is none, and nothing more is scanned.
        const char* idle = "SELECT id FROM accounts WHERE kind = 'guest' AND id NOT IN (SELECT account_id FROM records)";
        Stmt cut(db_, (std::string(idle) + " ORDER BY id DESC LIMIT 1 OFFSET ?1").c_str());
        if (!cut.bind(1, (long long)keep).row()) return 0;
        const long long newest = cut.integer(0);
        const std::string oldOnes = std::string(idle) + " AND id <= ?1";
        Stmt sessions(db_, ("DELETE FROM sessions WHERE account_id IN (" + oldOnes + ")").c_str());
        if (!sessions.bind(1, newest).done()) return 0;
        Stmt accounts(db_, ("DELETE FROM accounts WHERE id IN (" + oldOnes + ")").c_str());
        if (!accounts.bind(1, newest).done()) return 0;
        return sqlite3_changes(db_);
    }
    // A new session of the account: only its digest is kept; the token goes to the client.
    std::string newSession(long long account) {
        std::string token = randomHex(16);
        Stmt q(db_, "INSERT INTO sessions (digest, account_id) VALUES (?, ?)");
        if (!q.bind(1, tokenDigest(token)).bind(2, account).done()) return "";
        Stmt old(db_, "DELETE FROM sessions WHERE account_id = ?1 AND rowid NOT IN"
                      " (SELECT rowid FROM sessions WHERE account_id = ?1 ORDER BY rowid DESC LIMIT ?2)");
        old.bind(1, account).bind(2, (long long)kSessionsPerAccount).done();
        return token;
    }
    long long accountCount() {
        Stmt q(db_, "SELECT COUNT(*) FROM accounts");
        return q.row() ? q.integer(0) : 0;
    }
    bool hasRecord(long long account) {
        Stmt q(db_, "SELECT 1 FROM records WHERE account_id = ?");
        return q.bind(1, account).row();
    }
    std::string record(long long account) {
        Stmt q(db_, "SELECT blob FROM records WHERE account_id = ?");
        return q.bind(1, account).row() ? q.text(0) : "";
    }
    bool saveRecord(long long account, const std::string& blob) {
        Stmt q(db_, "INSERT INTO records (account_id, blob) VALUES (?, ?) ON CONFLICT(account_id) DO UPDATE SET blob = excluded.blob");
        return q.bind(1, account).bind(2, blob).done();
    }

private:
    bool exec(const char* sql, std::string& why) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
        why = "the database " + path_ + ": " + (err ? err : sqlite3_errmsg(db_));
        if (int e = sqlite3_system_errno(db_)) why += std::string(" (") + std::strerror(e) + ")";
        sqlite3_free(err);
        return false;
    }
    // A database from before sessions kept each account's token in the clear: the tokens
    // become session digests, so those players stay signed in, and the clear copies go.
    bool migrateTokens(std::string& why) {
        bool hasTokenColumn = false;
        {
            Stmt cols(db_, "PRAGMA table_info(accounts)");
            while (cols.row()) hasTokenColumn |= cols.text(1) == "token";
        }
        if (!hasTokenColumn) return true;
        if (!exec("BEGIN", why)) return false;
        {
            Stmt q(db_, "SELECT id, token FROM accounts WHERE token IS NOT NULL AND token != ''");
            while (q.row()) {
                Stmt ins(db_, "INSERT OR IGNORE INTO sessions (digest, account_id) VALUES (?, ?)");
                ins.bind(1, tokenDigest(q.text(1))).bind(2, q.integer(0)).done();
            }
        }
        return exec("UPDATE accounts SET token = NULL; COMMIT; VACUUM", why);
    }

    // SQLite's words and, where the system refused, the system's.
    std::string failure() const {
        std::string why = sqlite3_errmsg(db_);
        if (int e = sqlite3_system_errno(db_)) why += std::string(" (") + std::strerror(e) + ")";
        return why;
    }

    sqlite3* db_ = nullptr;
    std::string path_;
};

} // namespace

using Clock = std::chrono::steady_clock;

struct GameServer::Impl {
    // One client connection, from its acceptance until its socket closes. It takes a
    // serving thread only for a step of its handshake or a request that has come whole:
    // silent, trickling or idle between its requests, it holds none.
    struct Conn {
        int fd = -1;
        std::string address;
        int port = 0;
        SSL* ssl = nullptr;
        Clock::time_point handshakeBy, deadline, idleUntil;
        bool waiting = true;     // parked in the wait set, not in a serving thread
        bool armed = false;      // in the wait set at all
        bool secured = false;    // the handshake is done
        bool answered = false;   // at least one request was answered
        bool closeAfter = false; // the answer asked to close
        bool continued = false;  // a "100 Continue" went out for the request being gathered
        std::string in;          // the request's bytes gathered so far, deciphered
        size_t inAt = 0;         // how much of them the library has read
    };
    // The library's listener hands each accepted socket straight to admit(), on its own
    // thread, in place of queueing it for a serving thread that would wait on its bytes.
    struct Inline : httplib::TaskQueue {
        void enqueue(std::function<void()> fn) override { fn(); }
        void shutdown() override {}
    };
    struct Front : httplib::SSLServer {
        Impl& m;
        Front(Impl& owner, const char* cert, const char* key) : SSLServer(cert, key), m(owner) {
            new_task_queue = [] { return new Inline; };
        }
        // The library's backlog is a handful; a burst of connections must not wait on it.
        void widenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
        bool request(httplib::Stream& s, bool& closing, SSL* ssl) {
            return process_request(s, false, closing, [ssl](httplib::Request& r) { r.ssl = ssl; });
        }
    private:
        bool process_and_close_socket(socket_t sock) override {
            m.admit(sock);
            return true;
        }
    };

    Config cfg;
    std::unique_ptr<Front> srv;
    std::unique_ptr<httplib::ThreadPool> workers;
    std::thread thread;
    int port = 0;
    std::string why;
    bool opened = false;

    std::mutex dbMu;  // the database alone: only statements run under it
    Db db;

    mutable std::mutex mu;  // the faults and the log
    Faults faults;
    std::deque<std::string> log, refusals;

    std::mutex limitMu;  // new guests, by address and in all
    std::unordered_map<std::string, std::deque<Clock::time_point>> guests;
    std::deque<Clock::time_point> allGuests;

    std::mutex connMu;  // open connections and the wait set
    std::set<Conn*> conns;
    std::unordered_map<std::string, int> connsByAddress;
    std::atomic<size_t> buffered{0};  // requests' bytes gathered on all connections
    int waitSet = -1;  // epoll
    std::atomic<bool> watching{false};
    std::thread watcher;

    static constexpr size_t kLogLines = 10000;

    void note(const std::string& line, std::deque<std::string>& to) {
        std::lock_guard<std::mutex> l(mu);
        to.push_back(line);
        if (to.size() > kLogLines) to.pop_front();
        if (cfg.logSink) cfg.logSink(line);
    }
    void refused(const std::string& address, const std::string& path, const std::string& what) {
        note("refused " + address + (path.empty() ? "" : " " + path) + ": " + what, refusals);
    }

    // ---- connections: bounds at acceptance, a handshake deadline, a deadline for each request ----

    static std::string ms(int n) { return std::to_string(n) + " ms"; }

    // On the listener's thread: counted and bounded before anything is read from it.
    void admit(int fd) {
        sockaddr_storage sa{};
        socklen_t len = sizeof sa;
        char text[INET6_ADDRSTRLEN] = "?";
        int peerPort = 0;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&sa), &len) == 0) {
            if (sa.ss_family == AF_INET) {
                auto* in = reinterpret_cast<sockaddr_in*>(&sa);
                inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
                peerPort = ntohs(in->sin_port);
            } else if (sa.ss_family == AF_INET6) {
                auto* in = reinterpret_cast<sockaddr_in6*>(&sa);
                inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
                peerPort = ntohs(in->sin6_port);
            }
        }
        const Limits& lim = cfg.limits;
        std::string refusal;
        Conn* c = nullptr;
        {
            std::lock_guard<std::mutex> l(connMu);
            auto at = connsByAddress.find(text);
            if (int(conns.size()) >= lim.connections)
                refusal = "the server holds its " + std::to_string(lim.connections) + " connections";
            else if (at != connsByAddress.end() && at->second >= lim.connectionsPerAddress)
                refusal = "more than " + std::to_string(lim.connectionsPerAddress) + " connections at once";
            else {
                c = new Conn;
                c->fd = fd;
                c->address = text;
                c->port = peerPort;
                Clock::time_point now = Clock::now();
                c->deadline = now + std::chrono::milliseconds(lim.requestMs);
                c->handshakeBy = std::min(c->deadline, now + std::chrono::milliseconds(lim.handshakeMs));
                conns.insert(c);
                ++connsByAddress[c->address];
            }
        }
        if (!c) {
            close(fd);
            refused(text, "", refusal);
            return;
        }
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
        // Headers and body go out as separate writes; without this the body waits for the
        // client's delayed acknowledgement.
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        c->ssl = SSL_new(srv->ssl_context());
        if (!c->ssl) { drop(c, false); return; }
        SSL_set_fd(c->ssl, fd);
        SSL_set_accept_state(c->ssl);
        SSL_set_app_data(c->ssl, c);
        std::lock_guard<std::mutex> l(connMu);
        park(c, false);
    }
    // Back to the wait set until the socket is ready; connMu is held.
    void park(Conn* c, bool forWrite) {
        c->waiting = true;
        epoll_event ev{};
        ev.events = (forWrite ? EPOLLOUT : EPOLLIN) | EPOLLONESHOT;
        ev.data.ptr = c;
        epoll_ctl(waitSet, c->armed ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, c->fd, &ev);
        c->armed = true;
    }
    void parkNow(Conn* c, bool forWrite) {
        std::lock_guard<std::mutex> l(connMu);
        park(c, forWrite);
    }
    void drop(Conn* c, bool graceful) {
        {
            std::lock_guard<std::mutex> l(connMu);
            conns.erase(c);
            if (--connsByAddress[c->address] <= 0) connsByAddress.erase(c->address);
            if (c->armed) epoll_ctl(waitSet, EPOLL_CTL_DEL, c->fd, nullptr);
        }
        buffered -= c->in.size();
        if (c->ssl) {
            if (graceful) SSL_shutdown(c->ssl);
            SSL_free(c->ssl);
        }
        close(c->fd);
        delete c;
    }
    // A stream over a connection's TLS session for the library's request handling: it
    // waits for the socket at most until the request's deadline.
    struct Stream : httplib::Stream {
        Impl& m;
        Conn& c;
        bool late = false;
        Stream(Impl& owner, Conn& conn) : m(owner), c(conn) {}
        bool wait(short events) const {
            for (;;) {
                Clock::time_point by;
                {
                    std::lock_guard<std::mutex> l(m.connMu);
                    by = c.deadline;
                }
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(by - Clock::now()).count();
                if (left <= 0) { const_cast<Stream*>(this)->late = true; return false; }
                pollfd p{c.fd, events, 0};
                int r = poll(&p, 1, int(std::min<long long>(left, 100)));
                if (r > 0) return true;
                if (r < 0 && errno != EINTR) return false;
                if (!m.watching) return false;
            }
        }
        template <class Op> ssize_t io(Op op) {
            for (;;) {
                ERR_clear_error();
                int r = op();
                if (r > 0) return r;
                int e = SSL_get_error(c.ssl, r);
                if (e == SSL_ERROR_WANT_READ) { if (!wait(POLLIN)) return -1; }
                else if (e == SSL_ERROR_WANT_WRITE) { if (!wait(POLLOUT)) return -1; }
                else return e == SSL_ERROR_ZERO_RETURN ? 0 : -1;
            }
        }
        bool is_readable() const override { return c.inAt < c.in.size() || SSL_pending(c.ssl) > 0 || wait(POLLIN); }
        bool is_writable() const override { return wait(POLLOUT); }
        ssize_t read(char* p, size_t n) override {
            if (c.inAt < c.in.size()) {
                n = std::min(n, c.in.size() - c.inAt);
                std::memcpy(p, c.in.data() + c.inAt, n);
                c.inAt += n;
                return ssize_t(n);
            }
            return io([&] { return SSL_read(c.ssl, p, int(std::min<size_t>(n, 1 << 30))); });
        }
        ssize_t write(const char* p, size_t n) override {
            return io([&] { return SSL_write(c.ssl, p, int(std::min<size_t>(n, 1 << 30))); });
        }
        void get_remote_ip_and_port(std::string& ip, int& port) const override { ip = c.address; port = c.port; }
        void get_local_ip_and_port(std::string& ip, int& port) const override { ip = "127.0.0.1"; port = m.port; }
        socket_t socket() const override { return c.fd; }
    };
    // On a serving thread: the handshake as far as the client's bytes allow, then each
    // request whose first bytes are here; otherwise the connection goes back to wait.
    void step(Conn* c) {
        if (!c->secured) {
            ERR_clear_error();
            int r = SSL_accept(c->ssl);
            if (r != 1) {
                int e = SSL_get_error(c->ssl, r);
                if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) return parkNow(c, e == SSL_ERROR_WANT_WRITE);
                return drop(c, false);
            }
            c->secured = true;
        }
        for (;;) {
            // What has come so far is gathered without waiting; a request goes to the
            // library only once it is whole, so a client that trickles it holds no thread.
            bool whole = gathered(*c);
            while (!whole) {
                char buf[16384];
                ERR_clear_error();
                int r = SSL_read(c->ssl, buf, sizeof buf);
                if (r <= 0) {
                    int e = SSL_get_error(c->ssl, r);
                    if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) return parkNow(c, e == SSL_ERROR_WANT_WRITE);
                    return drop(c, e == SSL_ERROR_ZERO_RETURN);
                }
                buffered += size_t(r);
                c->in.append(buf, size_t(r));
                whole = gathered(*c);
            }
            Stream s(*this, *c);
            bool closing = false;
            bool ok = srv->request(s, closing, c->ssl);
            // Bytes of a next request stay for it.
            buffered -= c->inAt;
            c->in.erase(0, c->inAt);
            c->inAt = 0;
            c->continued = false;
            if (s.late) refused(c->address, "", "no whole request within " + ms(cfg.limits.requestMs));
            if (!ok || closing || c->closeAfter || s.late) return drop(c, ok && !s.late);
            std::lock_guard<std::mutex> l(connMu);
            c->answered = true;
            c->idleUntil = Clock::now() + std::chrono::milliseconds(std::max(1, cfg.limits.requestMs / 2));
        }
    }
    // Whether the gathered bytes hold a whole request (headers, and a body of the length they
    // give), or as much as is kept before the library reads the rest itself under the
    // request's deadline: long headers, a chunked body, one over the body bound, or more than
    // a connection, or all of them, may hold. A client waiting for "100 Continue" gets it here.
    bool gathered(Conn& c) {
        static constexpr size_t kHeaders = 8192, kPerConnection = 64 * 1024, kInAll = 64 << 20;
        size_t end = c.in.find("\r\n\r\n");
        if (end == std::string::npos) return c.in.size() > kHeaders || buffered > kInAll;
        std::string head = c.in.substr(0, end + 2);
        std::transform(head.begin(), head.end(), head.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
        auto field = [&](const char* name) {
            size_t at = head.find(std::string("\r\n") + name + ":");
            return at == std::string::npos ? std::string::npos : at + 2;
        };
        size_t length = 0, at = field("content-length");
        if (at != std::string::npos) length = size_t(std::strtoull(head.c_str() + at + 15, nullptr, 10));
        if (field("transfer-encoding") != std::string::npos || length > cfg.limits.maxBody) return true;
        if (c.in.size() >= end + 4 + length) return true;
        if (c.in.size() > kPerConnection || buffered > kInAll) return true;
        size_t expect = field("expect");
        if (expect != std::string::npos && !c.continued) {
            static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
            ERR_clear_error();
            if (SSL_write(c.ssl, kContinue, int(sizeof kContinue - 1)) <= 0) return true;
            // Answered here, so the library does not answer it again.
            size_t line = head.find("\r\n", expect) - expect + 2;
            c.in.erase(expect - 2, line);
            buffered -= line;
            c.continued = true;
        }
        return false;
    }
    // Holds the request's deadline while the server itself works on it, or starts the next one.
    void setDeadline(const httplib::Request& req, bool hold, bool closeAfter = false) {
        auto* c = req.ssl ? static_cast<Conn*>(SSL_get_app_data(req.ssl)) : nullptr;
        if (!c) return;
        std::lock_guard<std::mutex> l(connMu);
        c->deadline = hold ? Clock::time_point::max() : Clock::now() + std::chrono::milliseconds(cfg.limits.requestMs);
        c->closeAfter |= closeAfter;
    }
    // The wait set: a ready connection goes to a serving thread; one that waits past its
    // deadline is closed.
    void watch() {
        std::vector<epoll_event> ready(256);
        while (watching) {
            int n = epoll_wait(waitSet, ready.data(), int(ready.size()), 20);
            std::vector<Conn*> go, late;
            std::vector<std::pair<std::string, std::string>> why;
            {
                std::lock_guard<std::mutex> l(connMu);
                for (int i = 0; i < n; ++i) {
                    auto* c = static_cast<Conn*>(ready[size_t(i)].data.ptr);
                    if (conns.count(c) && c->waiting) { c->waiting = false; go.push_back(c); }
                }
                Clock::time_point now = Clock::now();
                for (Conn* c : conns) {
                    if (!c->waiting) continue;
                    if (!c->secured && c->handshakeBy < now)
                        why.push_back({c->address, "no TLS handshake within " + ms(cfg.limits.handshakeMs)});
                    else if (c->secured && (!c->answered || !c->in.empty()) && c->deadline < now)
                        why.push_back({c->address, "no whole request within " + ms(cfg.limits.requestMs)});
                    else if (!(c->answered && c->in.empty() && c->idleUntil < now))
                        continue;  // an idle connection kept alive goes quietly at its time
                    c->waiting = false;
                    late.push_back(c);
                }
            }
            for (Conn* c : go) workers->enqueue([this, c] { step(c); });
            for (Conn* c : late) drop(c, false);
            for (auto& w : why) refused(w.first, "", w.second);
        }
    }

    // ---- new guests, per address and in all ----

    // Empty when one more may be made now, else why not. Only guests made are kept, so
    // the tables hold at most the bound in all.
    std::string guestRefusal(const std::string& address) {
        std::lock_guard<std::mutex> l(limitMu);
        Clock::time_point now = Clock::now(), since = now - std::chrono::seconds(cfg.limits.guestWindowSeconds);
        while (!allGuests.empty() && allGuests.front() < since) allGuests.pop_front();
        if (guests.size() > allGuests.size() + 1000)
            for (auto it = guests.begin(); it != guests.end();)
                it = it->second.empty() || it->second.back() < since ? guests.erase(it) : std::next(it);
        auto at = guests.find(address);
        if (at != guests.end()) {
            while (!at->second.empty() && at->second.front() < since) at->second.pop_front();
            if (int(at->second.size()) >= cfg.limits.guestsPerAddress)
                return "Too many new guest accounts from this address; try again later";
        }
        if (int(allGuests.size()) >= cfg.limits.guestsInAll)
            return "Too many new guest accounts from all addresses; try again later";
        if (cfg.limits.guestsPerAddress <= 0) return "Too many new guest accounts from this address; try again later";
        guests[address].push_back(now);
        allGuests.push_back(now);
        return "";
    }

    // ---- answers ----

    Json::Value signInAnswer(const Account& a, const std::string& token) {
        Json::Value p(Json::objectValue);
        p["token"] = token;
        p["id"] = Json::Int(a.id);
        p["userName"] = a.userName;
        p["jestlyID"] = a.jestlyId;
        p["haveSharedObject"] = db.hasRecord(a.id);
        Json::Value reply(Json::objectValue);
        reply["payload"] = p;
        return reply;
    }

    static Json::Value refusal(const std::string& message) {
        Json::Value v(Json::objectValue);
        v["message"] = message;
        return v;
    }

    // An account that was found or made gets a new session; the database is locked here.
    Json::Value signedIn(const Account& a) {
        std::string token = db.newSession(a.id);
        return token.empty() ? refusal("Account could not be made") : signInAnswer(a, token);
    }

    Json::Value signIn(const std::string& path, const Json::Value& q, const Faults& f, const std::string& address) {
        if (f.refuseSignIn) return refusal("Sign-in refused");
        if (path == "/accountEmail") {
            std::string email = str(q, "email"), password = str(q, "password");
            if (email.empty() || password.empty()) return refusal("E-mail and password are needed");
            std::string salt, hash;
            Account a;
            {
                std::lock_guard<std::mutex> l(dbMu);
                a = db.byEmail(email, salt, hash);
            }
            bool signUp = q["auto_signup"].isInt() && q["auto_signup"].asInt() == 1;
            if (!a.found && !signUp) return refusal("No account for this e-mail");
            // The slow hash runs outside the lock, so one sign-in never holds up the others.
            if (!a.found) {
                salt = randomHex(16);
                hash = passwordHash(password, salt);
                std::lock_guard<std::mutex> l(dbMu);
                std::string s, h;
                a = db.createEmail(email, salt, hash, str(q, "user_name"));
                if (!a.found) return refusal("Account could not be made");
                db.byEmail(email, s, h);
                if (h != hash) return refusal("Wrong password");  // made by a sign-up just before
                return signedIn(a);
            }
            if (passwordHash(password, salt) != hash) return refusal("Wrong password");
            std::lock_guard<std::mutex> l(dbMu);
            return signedIn(a);
        }
        if (path == "/accountGuest") {
            std::string token = str(q, "token");
            {
                std::lock_guard<std::mutex> l(dbMu);
                Account a = db.byToken(token);
                if (a.found) return signInAnswer(a, token);
            }
            std::string no = guestRefusal(address);
            if (!no.empty()) return refusal(no);
            std::lock_guard<std::mutex> l(dbMu);
            Account a = db.createGuest();
            if (!a.found) return refusal("Account could not be made");
            if (int dropped = db.dropIdleGuests(cfg.limits.idleGuests))
                note("dropped " + std::to_string(dropped) + " guest account(s) that never saved, keeping the newest " +
                         std::to_string(cfg.limits.idleGuests), log);
            return signedIn(a);
        }
        std::string platform = path == "/accountFB" ? "facebook" : path == "/accountGoogle" ? "googlePlus" : "";
        std::string token = str(q, platform == "facebook" ? "fb_token" : "gplus_token");
        for (const host::SocialTestAccount& t : {host::kFacebookTestAccount, host::kGoogleTestAccount})
            if (platform == t.platform && str(q, "thirdPartyId") == t.userId && token == t.accessToken) {
                std::lock_guard<std::mutex> l(dbMu);
                Account a = db.bySocial(platform, t.userId);
                if (!a.found) a = db.createSocial(platform, t.userId, t.userName);
                return a.found ? signedIn(a) : refusal("Account could not be made");
            }
        return refusal("The network's sign-in could not be checked");
    }

    // The commands of a batch body, decoded outside the database lock; empty why when they are fine.
    bool commandsOf(const std::string& body, Json::Value& commands, std::string& why) {
        std::string packed = hostcipher::decrypt(formField(body, "data"), cfg.serverKey);
        int n = 0;
        unsigned char* raw = unbase64(packed.data(), int(packed.size()), &n);
        if (!raw) { why = "the batch is not enciphered base64"; return false; }
        std::string zipped(reinterpret_cast<char*>(raw), size_t(n));
        std::free(raw);
        std::string text;
        try {
            text = decompress_string(zipped);
        } catch (const std::exception& e) {
            why = std::string("the batch does not inflate (") + e.what() + ")";
            return false;
        }
        if (!parse(text, commands) || !commands.isArray()) { why = "the batch is not a JSON array"; return false; }
        if (int(commands.size()) > cfg.limits.maxCommands) {
            why = "a batch of " + std::to_string(commands.size()) + " commands, over the " +
                  std::to_string(cfg.limits.maxCommands) + "-command limit";
            return false;
        }
        return true;
    }

    // The batch: commands in, one entry per command out, enciphered as one JSON string.
    bool batch(const std::string& body, const std::string& address, Json::Value& reply) {
        Account a;
        {
            std::lock_guard<std::mutex> l(dbMu);
            a = db.byToken(hostcipher::decrypt(formField(body, "token"), cfg.serverKey));
        }
        if (!a.found) {
            reply = refusal("Session expired");
            reply["cmd"] = "DO_LOGIN";
            return true;
        }
        Json::Value commands;
        std::string why;
        if (!commandsOf(body, commands, why)) {
            refused(address, "/api", why);
            return false;
        }
        // Each record is written out before the lock is taken, and read back after.
        Json::StreamWriterBuilder w;
        std::vector<std::string> blobs(commands.size());
        for (Json::ArrayIndex i = 0; i < commands.size(); ++i) {
            const Json::Value& c = commands[i];
            if (str(c, "cmd") != "sharedobject_save" || !c["DataBlob"].isObject()) continue;
            blobs[i] = Json::writeString(w, c["DataBlob"]);
            if (blobs[i].size() > cfg.limits.maxRecord) {
                refused(address, "/api", "a record of " + std::to_string(blobs[i].size()) + " bytes, over the " +
                                             std::to_string(cfg.limits.maxRecord) + "-byte limit");
                blobs[i].clear();
            }
        }
        std::vector<char> saved(commands.size(), 0);
        std::string stored;
        bool loaded = false;
        {
            std::lock_guard<std::mutex> l(dbMu);
            for (Json::ArrayIndex i = 0; i < commands.size(); ++i) {
                std::string cmd = str(commands[i], "cmd");
                if (cmd == "sharedobject_save" && !blobs[i].empty()) saved[i] = db.saveRecord(a.id, blobs[i]);
                else if (cmd == "sharedobject_load") { stored = db.record(a.id); loaded = true; }
            }
        }
        Json::Value rec;
        bool haveRecord = loaded && parse(stored, rec);
        Json::Value entries(Json::arrayValue);
        for (Json::ArrayIndex i = 0; i < commands.size(); ++i) {
            const Json::Value& c = commands[i];
            Json::Value e(Json::objectValue);
            e["id"] = str(c, "id");
            e["cmd"] = str(c, "cmd");
            e["status"] = "error";
            e["payload"] = Json::Value(Json::objectValue);
            if (saved[i]) e["status"] = "success";
            else if (e["cmd"] == "sharedobject_load" && haveRecord) { e["status"] = "success"; e["payload"] = rec; }
            entries.append(e);
        }
        Json::Value plain(Json::objectValue);
        plain["cmdsRes"] = entries;
        reply = Json::Value(hostcipher::encrypt(plain.toStyledString(), cfg.serverKey));
        return true;
    }

    Answer tooLarge(const std::string& path, const std::string& address, const std::string& size) {
        refused(address, path, "a body of " + size + " bytes, over the " + std::to_string(cfg.limits.maxBody) + "-byte limit");
        note(path + " 413", log);
        Answer out;
        out.status = 413;
        out.body = "{\"message\": \"Request too large\"}";
        return out;
    }

    Answer answer(const std::string& path, const std::string& body, const std::string& address) {
        Faults f;
        {
            std::lock_guard<std::mutex> l(mu);
            f = faults;
        }
        if (f.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(f.delayMs));
        Answer out;
        auto record = [&](int status) { note(path + " " + std::to_string(status), log); };
        if (f.noAnswer) {
            record(0);
            out.drop = true;
            return out;
        }
        if (f.errorStatus) {
            record(f.errorStatus);
            out.status = f.errorStatus;
            out.body = "unavailable";
            out.type = "text/plain";
            return out;
        }
        if (f.malformedBody) {
            record(200);
            out.body = "{\"payload\": [";
            return out;
        }
        if (body.size() > cfg.limits.maxBody) return tooLarge(path, address, std::to_string(body.size()));
        Json::Value reply;
        bool ok;
        if (path == "/api") {
            ok = batch(body, address, reply);
        } else {
            Json::Value q;
            ok = parse(hostcipher::decrypt(formField(body, "data"), cfg.serverKey), q) && q.isObject();
            if (ok) reply = signIn(path, q, f, address);
            else refused(address, path, "the sign-in is not an enciphered JSON object");
        }
        if (ok && reply.isObject() && reply["message"].isString() && !reply.isMember("payload"))
            refused(address, path, reply["message"].asString());
        if (ok && f.mistypedMember && reply.isObject() && reply["payload"].isObject()) {
            reply["payload"]["token"] = 12345;
            reply["payload"]["id"] = "not a number";
        }
        if (!ok) {
            record(400);
            out.status = 400;
            out.body = "{\"message\": \"Bad request\"}";
            return out;
        }
        record(200);
        Json::StreamWriterBuilder w;
        out.body = Json::writeString(w, reply);
        return out;
    }

    // A POST from the network: the body is read here, up to the limit, under the deadline.
    void serve(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
        std::string body;
        const std::string length = req.get_header_value("Content-Length");
        bool over = std::strtoull(length.c_str(), nullptr, 10) > cfg.limits.maxBody;
        if (req.is_multipart_form_data()) {
            read([&](const httplib::MultipartFormData&) { return false; }, [&](const char*, size_t) { return false; });
            refused(req.remote_addr, req.path, "a multipart body");
            res.status = 400;
            res.set_header("Connection", "close");
            setDeadline(req, false, true);
            return;
        }
        if (!over) {
            read([&](const char* data, size_t n) {
                if (body.size() + n > cfg.limits.maxBody) { over = true; return false; }
                body.append(data, n);
                return true;
            });
        } else {
            // Drained, not kept (the server's payload bound stops that too): the client still
            // reads its answer.
            read([](const char*, size_t) { return true; });
        }
        setDeadline(req, true);
        Answer a = over ? tooLarge(req.path, req.remote_addr, length.empty() ? "more than " + std::to_string(cfg.limits.maxBody) : length)
                        : answer(req.path, body, req.remote_addr);
        if (a.drop) {
            // A provider that fails at once makes the server drop the connection.
            res.set_content_provider(1, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
        } else {
            res.status = a.status;
            res.set_content(a.body, a.type.c_str());
        }
        if (over) res.set_header("Connection", "close");
        setDeadline(req, false, over);
    }
};

GameServer::GameServer(Config cfg) : impl_(new Impl) { impl_->cfg = std::move(cfg); }

GameServer::~GameServer() { stop(); }

bool serverKeyValid(const std::string& key) {
    return key.size() == 32 && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isxdigit(c); });
}

std::string certificateProblem(const std::string& certPem, const std::string& keyPem) {
    // No pass phrase is ever asked for: the server starts unattended.
    auto noPassPhrase = [](char*, int, int, void*) { return 0; };
    FILE* f = std::fopen(certPem.c_str(), "r");
    if (!f) return "the certificate " + certPem + ": cannot be read (" + std::strerror(errno) + ")";
    X509* cert = PEM_read_X509(f, nullptr, noPassPhrase, nullptr);
    std::fclose(f);
    if (!cert) return "the certificate " + certPem + ": not a certificate in PEM form";
    std::string why;
    if (!(f = std::fopen(keyPem.c_str(), "r"))) {
        why = "the key " + keyPem + ": cannot be read (" + std::strerror(errno) + ")";
    } else {
        EVP_PKEY* key = PEM_read_PrivateKey(f, nullptr, noPassPhrase, nullptr);
        std::fclose(f);
        if (!key) why = "the key " + keyPem + ": not a private key in PEM form without a pass phrase";
        else if (X509_check_private_key(cert, key) != 1) why = "the key " + keyPem + ": not the key of the certificate " + certPem;
        EVP_PKEY_free(key);
    }
    X509_free(cert);
    ERR_clear_error();
    return why;
}

bool GameServer::open() {
    Impl& m = *impl_;
    if (!serverKeyValid(m.cfg.serverKey)) { m.why = "the server key must be 32 hex digits"; return false; }
    if (!m.opened && !m.db.open(m.cfg.dbPath, m.why)) return false;
    m.opened = true;
    return true;
}

bool GameServer::start(int port) {
    Impl& m = *impl_;
    if (!open()) return false;
    const Limits& lim = m.cfg.limits;
    if (!(m.why = certificateProblem(m.cfg.certPem, m.cfg.keyPem)).empty()) return false;
    m.srv.reset(new Impl::Front(m, m.cfg.certPem.c_str(), m.cfg.keyPem.c_str()));
    if (!m.srv->is_valid()) { m.why = "the library refused the certificate or key"; return false; }
    m.srv->set_payload_max_length(lim.maxBody);
    for (const char* path : {"/api", "/accountFB", "/accountGoogle", "/accountEmail", "/accountGuest", "/"})
        m.srv->Post(path, [this](const httplib::Request& q, httplib::Response& r, const httplib::ContentReader& read) {
            impl_->serve(q, r, read);
        });
    // The library's default would set SO_REUSEPORT, letting a second server share the port
    // and take half its clients to another database. SO_REUSEADDR alone lets a restarted
    // server listen at once past its old connections, and still refuses a port in use.
    m.srv->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    errno = 0;
    m.port = port == 0 ? m.srv->bind_to_any_port("127.0.0.1") : (m.srv->bind_to_port("127.0.0.1", port) ? port : -1);
    if (m.port <= 0) {
        m.why = "cannot listen on port " + std::to_string(port) + " of 127.0.0.1" +
                (errno ? std::string(" (") + std::strerror(errno) + ")" : "");
        return false;
    }
    m.srv->widenBacklog();
    m.waitSet = epoll_create1(EPOLL_CLOEXEC);
    if (m.waitSet < 0) { m.why = "cannot make the connections' wait set"; return false; }
    m.workers.reset(new httplib::ThreadPool(size_t(std::max(1, lim.workers))));
    m.watching = true;
    m.watcher = std::thread([this] { impl_->watch(); });
    m.thread = std::thread([this] { impl_->srv->listen_after_bind(); });
    while (!m.srv->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void GameServer::stop() {
    Impl& m = *impl_;
    if (!m.srv) return;
    m.srv->stop();
    if (m.thread.joinable()) m.thread.join();
    m.watching = false;
    if (m.watcher.joinable()) m.watcher.join();
    if (m.workers) {
        {
            // Requests under way end at once.
            std::lock_guard<std::mutex> l(m.connMu);
            for (Impl::Conn* c : m.conns)
                if (!c->waiting) shutdown(c->fd, SHUT_RDWR);
        }
        m.workers->shutdown();
        m.workers.reset();
    }
    for (;;) {
        Impl::Conn* c;
        {
            std::lock_guard<std::mutex> l(m.connMu);
            if (m.conns.empty()) break;
            c = *m.conns.begin();
        }
        m.drop(c, false);
    }
    if (m.waitSet >= 0) close(m.waitSet);
    m.waitSet = -1;
    m.srv.reset();
}

int GameServer::port() const { return impl_->port; }
const std::string& GameServer::why() const { return impl_->why; }

Answer GameServer::answer(const std::string& path, const std::string& body, const std::string& address) {
    return impl_->answer(path, body, address);
}

void GameServer::setFaults(const Faults& f) {
    std::lock_guard<std::mutex> l(impl_->mu);
    impl_->faults = f;
}

Faults GameServer::faults() const {
    std::lock_guard<std::mutex> l(impl_->mu);
    return impl_->faults;
}

std::vector<std::string> GameServer::requestLog() const {
    std::lock_guard<std::mutex> l(impl_->mu);
    return std::vector<std::string>(impl_->log.begin(), impl_->log.end());
}

std::vector<std::string> GameServer::refusals() const {
    std::lock_guard<std::mutex> l(impl_->mu);
    return std::vector<std::string>(impl_->refusals.begin(), impl_->refusals.end());
}

std::string tokenDigest(const std::string& token) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(token.data(), token.size(), d, &n, EVP_sha256(), nullptr);
    return hex(d, n);
}

} // namespace gkserver
