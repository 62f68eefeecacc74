#include "cli/ctl_arguments.h"

namespace lumora {

namespace {

constexpr std::string_view kTraceOption = "--trace=";

}  // namespace

bool ParseCtlArguments(const std::vector<std::string>& args, CtlArguments& parsed,
                       std::string& error) {
    std::size_t i = 0;
    for (; i < args.size() && args[i].starts_with("--"); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            parsed.help = true;
        } else if (arg == "--version") {
            parsed.version = true;
        } else if (arg == "--force") {
            parsed.force = true;
        } else if (arg == "--simulate") {
            parsed.simulate = true;
        } else if (arg == "--device") {
            if (++i == args.size() || args[i].empty()) {
                error = "--device needs a path or unix:PATH.";
                return false;
            }
            parsed.device = args[i];
        } else if (arg == "--trace") {
            parsed.trace = true;
        } else if (arg.starts_with(kTraceOption)) {
            parsed.trace = true;
            parsed.traceFile = arg.substr(kTraceOption.size());
        } else {
            error = "Unknown option " + arg + ".";
            return false;
        }
    }
    if (parsed.simulate && !parsed.device.empty()) {
        error = "--simulate and --device exclude each other.";
        return false;
    }
    parsed.command.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    if (parsed.command.empty() && !parsed.help && !parsed.version) {
        error = "No command given; see lumoractl --help.";
        return false;
    }
    return true;
}

const char* CtlUsage() {
    return R"(Usage: lumoractl [--simulate | --device PATH | --device unix:PATH] [--trace[=FILE]] [--force] COMMAND

Talks to a Lumora keyboard.

Commands:
  list                 show every attached keyboard with its path
  count                print the touch count
  reset                set the touch count to zero
  sleep get            print the sleep time in milliseconds
  sleep set MS         set the sleep time in milliseconds (30001 to 108000000)
  version              print the firmware versions of the Bluetooth module and the mainboard
  rename NAME          give the keyboard a name of 1 to 16 characters
  leave                end the keyboard's configuration session
  flash FILE [--force] [--verify]
                       send a firmware image: a name beginning segment1 goes to the
                       Bluetooth module, segment2 to the mainboard; an image whose
                       name carries another module type than the keyboard's is
                       refused unless --force
  update --auto [DIR] [--verify]
                       print a decision for each segment*.bin image in DIR (default:
                       the program folder) and send the newest image that fits a
                       module, at most one per run; nothing newer is success
                       --verify: after the update, wait up to 40 seconds for the
                       keyboard to answer again and check that the module reports
                       the identity in the image's name
  layout list          show the twelve national layouts with their positions
  layout upload [--layout NAME] [--name TEXT] [--assign KEY=WHAT]... [--dry-run FILE]
                       send device name, layout and key assignments as one image:
                       the saved state of the program folder (bt_info.bin,
                       layout_config.bin, the layout in app.ini) with the layout
                       NAME (exact, see layout list) and the device name TEXT
                       (its first 16 characters) when given; --dry-run writes the
                       image to FILE instead and changes no file of the program folder
                       --assign: KEY is a key index (0-111) or a USA legend (F1, A);
                       WHAT is media:NAME (Mute, Play, Volume Up, ...),
                       shortcut:ROW (see shortcut list), text:TEXT (printable
                       ASCII, up to 63 key strokes) or clear
  shortcut list | shortcut set ROW COMBO
                       the 50 shortcut rows; COMBO as a capture shows it, modifiers
                       Ctrl+, Shift+, Alt+, Win+ in that order then a letter, digit,
                       F1-F12 or NUM0-NUM9 (Ctrl+Alt+T)
  text list | text set ROW TEXT
                       the 50 custom text rows
  profile export FILE [--sleep MS]
                       write the program folder's configuration (layout, name,
                       assignments, both tables; the sleep time when given) as a
                       checked JSON profile
  profile show FILE    explain a profile in plain words
  profile apply FILE [--name TEXT]
                       check the whole profile first (nothing is sent when it is
                       refused), then set and read back the sleep time and upload
                       name, layout and assignments; the program folder's files
                       are updated as the dialog's OK would
  image show [--assignments] [FILE]
                       explain a layout image (default layout_config.bin) or, with
                       --assignments, an assignment file (default bt_info.bin)
  where                print the program folder (app.ini, bt_info.bin,
                       layout_config.bin, firmware images), why it is used, and the
                       administrator's defaults in place

Options:
  --simulate           use the built-in simulated keyboard
  --device PATH        use the keyboard at this hidraw path (see list)
  --device unix:PATH   use the keyboard emulator listening on this local socket
  --trace[=FILE]       write every report to FILE (default: standard error):
                       '>' tool to keyboard, '<' keyboard to tool
  --force              send a sleep time outside 30001 to 108000000 ms, or an image
                       for another module type, all the same
  --help               show this text
  --version            print the version

Each keyboard command finds the keyboard, handshakes (twice if need be), runs and
takes leave. The handshake needs the keyboard's 14-character handshake text in
app.ini in the program folder (see where), or in the administrator's
/etc/xdg/lumora/app.ini:
  [device]
  handshake=<the 14 characters>

Exit status: 0 success, 1 keyboard missing or refusing, 2 usage error. flash and
update succeed only when the keyboard accepted the image's last block (and, with
--verify, the module reports the new identity); layout upload only when the
keyboard accepted the image's fourth block.
)";
}

}  // namespace lumora
