// Runs the built desktop program as a user would, in a throw-away folder.
#pragma once
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

struct RunResult { int status; std::string out, err; };

inline std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

struct Folder {
    std::string path;
    Folder() { char t[] = "/tmp/gk-desk-XXXXXX"; path = mkdtemp(t); }
    ~Folder() { (void)!system(("rm -rf '" + path + "'").c_str()); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::string operator/(const std::string& name) const { return path + "/" + name; }
};

// A built program run with args and env's settings (none when empty), its output in the case's folder.
inline RunResult runProgram(const std::string& binary, const std::string& args, const Folder& tmp,
                            const std::string& env = "") {
    std::string cmd = (env.empty() ? "" : env + " ") + binary + " " + args + " >'" + (tmp / "stdout") + "' 2>'" +
                      (tmp / "stderr") + "'";
    int rc = system(cmd.c_str());
    return RunResult{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, slurp(tmp / "stdout"), slurp(tmp / "stderr")};
}

// A run without --data keeps its saves under the case's folder, never the user's.
inline RunResult gloomkeep(const std::string& args, const Folder& tmp, const std::string& env = "") {
    return runProgram(GK_GLOOMKEEP, args, tmp, env.empty() ? "XDG_DATA_HOME='" + (tmp / "xdg") + "'" : env);
}

// The end of a run's output, where a failed run says why.
inline std::string outputTail(const RunResult& r) { return r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0); }

// The lines of a run that tell of a picture asked for and not found (none in the list of
// pictures the game has), one a line.
inline std::string missingPictures(const RunResult& r) {
    std::string found;
    for (const std::string* text : {&r.out, &r.err}) {
        std::istringstream in(*text);
        std::string line;
        while (std::getline(in, line))
            if (line.find("loadImg fail") != std::string::npos || line.find("setTexture fail") != std::string::npos)
                found += line + "\n";
    }
    return found;
}
