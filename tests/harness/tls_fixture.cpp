/*
 * Builds the certificate set through shell calls to openssl on the first tlsFiles() call; a
 * function-local static then holds the paths and removes the folder at normal process exit.
 */
#include "harness/tls_fixture.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

bool run(const std::string& cmd) { return std::system((cmd + " >/dev/null 2>&1").c_str()) == 0; }

bool makeCa(const std::string& d, const std::string& name) {
    return run("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=" + name + " -keyout " + d + "/" + name +
               ".key -out " + d + "/" + name + ".pem");
}

bool makeLeaf(const std::string& d, const std::string& ca, const std::string& name, const std::string& san) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // openssl reads it. The names go in at signing, since the request carries none.
    std::ofstream(d + "/" + name + ".ext") << "subjectAltName=" << san << "\n";
    return run("openssl req -newkey rsa:2048 -nodes -subj /CN=" + name + " -keyout " + d + "/" + name + ".key -out " + d +
               "/" + name + ".csr") &&
           run("openssl x509 -req -days 2 -in " + d + "/" + name + ".csr -CA " + d + "/" + ca + ".pem -CAkey " + d + "/" +
               ca + ".key -CAcreateserial -extfile " + d + "/" + name + ".ext -out " + d + "/" + name + ".pem");
}

struct Holder {
    TlsFiles f;
    Holder() {
        char tmpl[] = "/tmp/gk-tls-XXXXXX";
        if (!mkdtemp(tmpl)) return;
        std::string d = tmpl;
        // The order matters: "ca" must exist before it can sign either leaf, and the first failure
        // stops the rest.
        if (!makeCa(d, "ca") || !makeCa(d, "otherca") || !makeLeaf(d, "ca", "server", "IP:127.0.0.1,DNS:localhost") ||
            !makeLeaf(d, "ca", "elsewhere", "DNS:elsewhere.invalid")) {
            std::filesystem::remove_all(d);
            return;
        }
        // Set only once every step has succeeded, so a non-empty dir means a full set.
        f = TlsFiles{d, d + "/ca.pem", d + "/server.pem", d + "/server.key", d + "/otherca.pem",
                     d + "/elsewhere.pem", d + "/elsewhere.key"};
    }
    ~Holder() { if (!f.dir.empty()) std::filesystem::remove_all(f.dir); }
};

} // namespace

const TlsFiles& tlsFiles() {
    static Holder h;
    return h.f;
}
