#pragma once
// Python's decimal module (libmpdec) as a peer: one timing of text in, operation, text out, in
// a fresh python3 process, so that a benchmark can take turns with it. The operands go through
// files, the answer comes back for checking.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace benchtext {

struct PeerRun {
    double seconds = -1;  // negative: python3 or its decimal module is not there
    std::string answer;
};

// op: "+" or "-"; the operands are decimal text.
inline PeerRun DecimalPeer(const std::string& a, const std::string& b, const char* op) {
    namespace fs = std::filesystem;
    static const fs::path dir = [] {
        char name[] = "/tmp/tallix-decimal-peer-XXXXXX";
        const char* made = mkdtemp(name);
        return made ? fs::path(made) : fs::temp_directory_path();
    }();
    const fs::path fa = dir / "a.txt", fb = dir / "b.txt", out = dir / "r.txt";
    std::ofstream(fa, std::ios::binary) << a;
    std::ofstream(fb, std::ios::binary) << b;
    const std::string script =
        "import decimal,sys,time\n"
        "decimal.getcontext().prec=decimal.MAX_PREC\n"
        "D=decimal.Decimal\n"
        "a=open(sys.argv[1]).read();b=open(sys.argv[2]).read()\n"
        "t=time.perf_counter();r=str(D(a)" + std::string(op) + "D(b));t=time.perf_counter()-t\n"
        "open(sys.argv[3],'w').write(r);print(t)\n";
    const fs::path py = dir / "peer.py";
    std::ofstream(py, std::ios::binary) << script;
    const std::string command = "python3 " + py.string() + " " + fa.string() + " " + fb.string() + " " + out.string();
    PeerRun run;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[64] = {};
        if (std::fgets(buf, sizeof buf, p)) run.seconds = std::atof(buf);
        if (pclose(p) != 0) run.seconds = -1;
    }
    std::ifstream in(out, std::ios::binary);
    run.answer.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

}  // namespace benchtext
