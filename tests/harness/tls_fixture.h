// Throw-away certificate authorities and server certificates for HTTPS tests, made with
// the openssl tool in a temporary folder that is removed afterwards.
#pragma once
#include <string>

struct TlsFiles {
    std::string dir;
    std::string caCert;       // the CA the client trusts
    std::string serverCert;   // issued by caCert for 127.0.0.1 and localhost
    std::string serverKey;
    std::string otherCaCert;  // a CA that issued nothing the server shows
    std::string wrongHostCert, wrongHostKey;  // issued by caCert for another host only
};

// Makes the files once per process; empty dir when the openssl tool failed.
const TlsFiles& tlsFiles();
