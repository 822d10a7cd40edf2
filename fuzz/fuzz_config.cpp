// The configuration files read at start-up, made of the fuzzer's bytes:
// QKCFG.BIN (a short file too), the user's record of QKSECU.DAT (in the
// data folder, or else in maindir as the configuration names it) and
// QKACCFG.DAT, then the host paths of the configuration's DOS folders. A
// configuration written back reads back as written.
#include <cstdlib>

#include "frame/config_files.h"
#include "fuzz/fuzz_folder.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_module.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qk;
    static const fuzz::ScratchFolder folder("config");
    fuzz::FuzzInput input(data, size);
    const auto choices = input.part();
    const int user = choices.size() >= 2 ? static_cast<std::int16_t>(choices[0] | choices[1] << 8) : 1;
    const bool security_here = choices.size() < 3 || choices[2] % 2 == 0;
    folder.write(ConfigRecord::file_name, input.part());
    const auto security = input.part();
    std::error_code error;
    std::filesystem::remove(folder.file(SecurityRecord::file_name), error);
    if (security_here) folder.write(SecurityRecord::file_name, security);
    folder.write(AccountingConfigRecord::file_name, input.part());

    fuzz::ModuleRun run(folder.path());
    Module& m = run.m();
    m.data_directory = folder.path();
    if (!load_config(m)) return 0;
    for (const std::string& dos : {m.config.maindir(), m.config.data_dir(), m.config.module_dir()}) {
        (void)m.paths.to_host(dos);
        (void)m.paths.join(dos, "\\QKMKT.CLR");
    }
    try {
        load_security(m, user);
        load_accounting_config(m);
    } catch (const LeaveModule&) {
    }
    m.config.set_last_commission_close("03/15/24");
    const ConfigRecord saved = m.config;
    if (!save_config(m)) return 0;
    fuzz::ModuleRun again(folder.path());
    if (!load_config(again.m()) || !(again.m().config.bytes() == saved.bytes())) std::abort();
    return 0;
}
