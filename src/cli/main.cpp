// kirrow-cli: the window's conversions for batch use.
#include <libintl.h>
#include <malloc.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <clocale>
#include <exception>
#include <string>

#include "cli/command.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "net/http.h"
#include "text/errors.h"

namespace kirrow::cli {
namespace {

// Builds the whole line first so that it reaches standard error in one fputs call.
void Say(std::string_view prefix, const std::string& message) {
    std::string line = std::string(prefix) + ": " + message + "\n";
    std::fputs(line.c_str(), stderr);
}

std::string FileMessage(std::string_view command, const FileError& e) {
    if (e.output) return Text(Msg::OutputFailed, {std::strerror(e.error)});
    if (net::IsWebAddress(e.name)) {
        return Text(Msg::AddressNotFile,
                    {e.name, command, "curl -s " + e.name + " | kirrow-cli " + std::string(command) + " -"});
    }
    Msg fix = e.error == ENOENT   ? Msg::FixNoSuchFile
              : e.error == EACCES ? Msg::FixPermission
              : e.error == EISDIR ? Msg::FixIsFolder
                                  : Msg::FixFile;
    return Text(Msg::FileRead, {e.name, std::strerror(e.error), Text(fix)});
}

// The pointer stays valid: Commands returns a static table that lives until the program ends.
const Command* FindCommand(std::string_view name) {
    for (const auto& c : Commands()) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

// Runs `work`, turning every error into its message and exit status.
template <typename Work>
int Guarded(std::string_view command, Work&& work) {
    std::string prefix = command.empty() ? "kirrow-cli" : "kirrow-cli " + std::string(command);
    try {
        return work();
    } catch (const UsageError& e) {
        Say(prefix, e.what());
        return kBadInput;
    } catch (const PageUnavailable& e) {
        Say(prefix, e.what());
        return kUnavailable;
    } catch (const NothingProduced& e) {
        Say(prefix, e.what());
        return kNothing;
    } catch (const FileError& e) {
        Say(prefix, FileMessage(command, e));
        return kBadInput;
    } catch (const kirrow::Error& e) {
        Say(prefix, CoreText(command, e.message()));
        return kBadInput;
    } catch (const std::bad_alloc&) {
        Say(prefix, Text(Msg::OutOfMemory));
        return kBadInput;
    }
}

int Main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(GeneralHelp().c_str(), stderr);
        return kBadInput;
    }
    std::string_view first = argv[1];
    if (first == "--help" || first == "-h")
        return Guarded("", []() -> int { return WriteOut(GeneralHelp()), kOk; });
    if (first == "--version" || first == "-V")
        return Guarded("", []() -> int { return WriteOut(VersionText()), kOk; });
    const Command* command = FindCommand(first);
    if (!command) {
        Say("kirrow-cli", Text(Msg::UnknownCommand, {first}));
        return kBadInput;
    }
    return Guarded(command->name, [&]() -> int {
        Args args = Parse(*command, 2, argc, argv);
        if (args.Has(kHelp)) return WriteOut(CommandHelp(*command)), kOk;
        if (args.Has(kVersion)) return WriteOut(VersionText()), kOk;
        return command->run(args);
    });
}

}  // namespace
}  // namespace kirrow::cli

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Big buffers straight from the system and back to it when freed: the
    // default threshold rises after the first free and then keeps freed
    // buffers of a listing's size in the heap, counted against the peak.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    // The C library's error texts in the user's language where the system
    // has it; only the messages: the byte rules of LC_CTYPE stay those of
    // "C". Its texts come in UTF-8, as kirrow-cli's own do.
    std::setlocale(LC_MESSAGES, "");
    bind_textdomain_codeset("libc", "UTF-8");
    return kirrow::cli::Main(argc, argv);
}
