#include "game_server.h"
#include "desktop/host/social_test_accounts.h"
#include "online/payload_codecs.h"
#include "sdk/hostcipher/host_cipher.h"
#include <httplib.h>
#include <json/reader.h>
#include <json/writer.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>
#include <chrono>
#include <cstdlib>
#include <thread>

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
    std::string userName, jestlyId, token;
    bool found = false;
};

class Db {
public:
    bool open(const std::string& path, std::string& why) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) { why = "cannot open database " + path; return false; }
        const char* schema =
            "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL,"
            " email TEXT UNIQUE, salt TEXT, pass_hash TEXT, platform TEXT, third_party_id TEXT, user_name TEXT,"
            " jestly_id TEXT, token TEXT UNIQUE, UNIQUE(platform, third_party_id));"
            "CREATE TABLE IF NOT EXISTS records (account_id INTEGER PRIMARY KEY, blob TEXT NOT NULL);";
        char* err = nullptr;
        if (sqlite3_exec(db_, schema, nullptr, nullptr, &err) != SQLITE_OK) {
            why = std::string("cannot set up the database: ") + (err ? err : "");
            sqlite3_free(err);
            return false;
        }
        return true;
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
        if (q.row()) { a.found = true; a.id = q.integer(0); a.userName = q.text(1); a.jestlyId = q.text(2); a.token = q.text(3); }
        return a;
    }
    Account byToken(const std::string& token) {
        if (token.empty()) return {};
        Stmt q(db_, "SELECT id, user_name, jestly_id, token FROM accounts WHERE token = ?");
        return read(q.bind(1, token));
    }
    Account bySocial(const std::string& platform, const std::string& id) {
        Stmt q(db_, "SELECT id, user_name, jestly_id, token FROM accounts WHERE platform = ? AND third_party_id = ?");
        return read(q.bind(1, platform).bind(2, id));
    }
    Account byEmail(const std::string& email, std::string& salt, std::string& hash) {
        Stmt q(db_, "SELECT id, user_name, jestly_id, token, salt, pass_hash FROM accounts WHERE email = ?");
        q.bind(1, email);
        Account a;
        if (q.row()) {
            a.found = true; a.id = q.integer(0); a.userName = q.text(1); a.jestlyId = q.text(2); a.token = q.text(3);
            salt = q.text(4); hash = q.text(5);
        }
        return a;
    }
    Account createSocial(const std::string& platform, const std::string& id, const std::string& name) {
        Stmt q(db_, "INSERT INTO accounts (kind, platform, third_party_id, user_name, token) VALUES ('social', ?, ?, ?, ?)");
        q.bind(1, platform).bind(2, id).bind(3, name).bind(4, randomHex(16)).done();
        return bySocial(platform, id);
    }
    Account createEmail(const std::string& email, const std::string& password, const std::string& name) {
        std::string salt = randomHex(16);
        Stmt q(db_, "INSERT INTO accounts (kind, email, salt, pass_hash, user_name, jestly_id, token) VALUES ('email', ?, ?, ?, ?, ?, ?)");
        q.bind(1, email).bind(2, salt).bind(3, passwordHash(password, salt)).bind(4, name).bind(5, "j" + randomHex(6)).bind(6, randomHex(16)).done();
        std::string s, h;
        return byEmail(email, s, h);
    }
    Account createGuest() {
        std::string token = randomHex(16);
        Stmt q(db_, "INSERT INTO accounts (kind, user_name, token) VALUES ('guest', '', ?)");
        q.bind(1, token).done();
        return byToken(token);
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
    sqlite3* db_ = nullptr;
};

} // namespace

struct GameServer::Impl {
    Config cfg;
    std::unique_ptr<httplib::SSLServer> srv;
    std::thread thread;
    int port = 0;
    std::string why;
    mutable std::mutex mu;  // the database, the faults and the log
    Faults faults;
    std::vector<std::string> log;
    Db db;

    Json::Value signInAnswer(const Account& a) {
        Json::Value p(Json::objectValue);
        p["token"] = a.token;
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

    Json::Value signIn(const std::string& path, const Json::Value& q, const Faults& f) {
        if (f.refuseSignIn) return refusal("Sign-in refused");
        if (path == "/accountEmail") {
            std::string email = str(q, "email"), password = str(q, "password");
            if (email.empty() || password.empty()) return refusal("E-mail and password are needed");
            std::string salt, hash;
            Account a = db.byEmail(email, salt, hash);
            bool signUp = q["auto_signup"].isInt() && q["auto_signup"].asInt() == 1;
            if (!a.found && signUp) a = db.createEmail(email, password, str(q, "user_name"));
            else if (!a.found) return refusal("No account for this e-mail");
            else if (passwordHash(password, salt) != hash) return refusal("Wrong password");
            return a.found ? signInAnswer(a) : refusal("Account could not be made");
        }
        if (path == "/accountGuest") {
            Account a = db.byToken(str(q, "token"));
            if (!a.found) a = db.createGuest();
            return signInAnswer(a);
        }
        std::string platform = path == "/accountFB" ? "facebook" : path == "/accountGoogle" ? "googlePlus" : "";
        std::string token = str(q, platform == "facebook" ? "fb_token" : "gplus_token");
        for (const host::SocialTestAccount& t : {host::kFacebookTestAccount, host::kGoogleTestAccount})
            if (platform == t.platform && str(q, "thirdPartyId") == t.userId && token == t.accessToken) {
                Account a = db.bySocial(platform, t.userId);
                if (!a.found) a = db.createSocial(platform, t.userId, t.userName);
                return signInAnswer(a);
            }
        return refusal("The network's sign-in could not be checked");
    }

    // The batch: commands in, one entry per command out, enciphered as one JSON string.
    bool batch(const std::string& body, Json::Value& reply) {
        Account a = db.byToken(hostcipher::decrypt(formField(body, "token"), cfg.serverKey));
        if (!a.found) {
            reply = refusal("Session expired");
            reply["cmd"] = "DO_LOGIN";
            return true;
        }
        std::string packed = hostcipher::decrypt(formField(body, "data"), cfg.serverKey);
        int n = 0;
        unsigned char* raw = unbase64(packed.data(), int(packed.size()), &n);
        if (!raw) return false;
        std::string zipped(reinterpret_cast<char*>(raw), size_t(n));
        std::free(raw);
        Json::Value commands;
        try {
            if (!parse(decompress_string(zipped), commands) || !commands.isArray()) return false;
        } catch (const std::exception&) {
            return false;
        }
        Json::Value entries(Json::arrayValue);
        for (const Json::Value& c : commands) {
            Json::Value e(Json::objectValue);
            e["id"] = str(c, "id");
            e["cmd"] = str(c, "cmd");
            e["status"] = "error";
            e["payload"] = Json::Value(Json::objectValue);
            if (e["cmd"] == "sharedobject_save" && c["DataBlob"].isObject()) {
                Json::StreamWriterBuilder w;
                if (db.saveRecord(a.id, Json::writeString(w, c["DataBlob"]))) e["status"] = "success";
            } else if (e["cmd"] == "sharedobject_load") {
                Json::Value rec;
                if (parse(db.record(a.id), rec)) { e["status"] = "success"; e["payload"] = rec; }
            }
            entries.append(e);
        }
        Json::Value plain(Json::objectValue);
        plain["cmdsRes"] = entries;
        reply = Json::Value(hostcipher::encrypt(plain.toStyledString(), cfg.serverKey));
        return true;
    }

    void handle(const httplib::Request& req, httplib::Response& res) {
        Faults f;
        {
            std::lock_guard<std::mutex> l(mu);
            f = faults;
        }
        if (f.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(f.delayMs));
        auto record = [&](int status) {
            std::lock_guard<std::mutex> l(mu);
            log.push_back(req.path + " " + std::to_string(status));
        };
        if (f.noAnswer) {
            record(0);
            // A provider that fails at once makes the server drop the connection.
            res.set_content_provider(1, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        if (f.errorStatus) {
            record(f.errorStatus);
            res.status = f.errorStatus;
            res.set_content("unavailable", "text/plain");
            return;
        }
        if (f.malformedBody) {
            record(200);
            res.set_content("{\"payload\": [", "application/json");
            return;
        }
        Json::Value reply;
        bool ok;
        {
            std::lock_guard<std::mutex> l(mu);
            if (req.path == "/api") {
                ok = batch(req.body, reply);
            } else {
                Json::Value q;
                ok = parse(hostcipher::decrypt(formField(req.body, "data"), cfg.serverKey), q) && q.isObject();
                if (ok) reply = signIn(req.path, q, f);
            }
            if (ok && f.mistypedMember && reply.isObject() && reply["payload"].isObject()) {
                reply["payload"]["token"] = 12345;
                reply["payload"]["id"] = "not a number";
            }
        }
        if (!ok) {
            record(400);
            res.status = 400;
            res.set_content("{\"message\": \"Bad request\"}", "application/json");
            return;
        }
        record(200);
        Json::StreamWriterBuilder w;
        res.set_content(Json::writeString(w, reply), "application/json");
    }
};

GameServer::GameServer(Config cfg) : impl_(new Impl) { impl_->cfg = std::move(cfg); }

GameServer::~GameServer() { stop(); }

bool GameServer::start(int port) {
    Impl& m = *impl_;
    if (m.cfg.serverKey.size() != 32) { m.why = "the server key must be 32 hex digits"; return false; }
    if (!m.db.open(m.cfg.dbPath, m.why)) return false;
    m.srv.reset(new httplib::SSLServer(m.cfg.certPem.c_str(), m.cfg.keyPem.c_str()));
    if (!m.srv->is_valid()) { m.why = "cannot load the certificate or key"; return false; }
    for (const char* path : {"/api", "/accountFB", "/accountGoogle", "/accountEmail", "/accountGuest", "/"})
        m.srv->Post(path, [this](const httplib::Request& q, httplib::Response& r) { impl_->handle(q, r); });
    m.port = port == 0 ? m.srv->bind_to_any_port("127.0.0.1") : (m.srv->bind_to_port("127.0.0.1", port) ? port : -1);
    if (m.port <= 0) { m.why = "cannot listen on 127.0.0.1:" + std::to_string(port); return false; }
    m.thread = std::thread([this] { impl_->srv->listen_after_bind(); });
    while (!m.srv->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void GameServer::stop() {
    if (!impl_->srv) return;
    impl_->srv->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_->srv.reset();
}

int GameServer::port() const { return impl_->port; }
const std::string& GameServer::why() const { return impl_->why; }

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
    return impl_->log;
}

} // namespace gkserver
