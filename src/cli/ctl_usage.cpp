#include "cli/ctl_usage.h"

namespace lumora {

namespace {

constexpr std::string_view kHeader =
    R"(Usage: lumoractl [--simulate[=N] | --device PATH...] [--serial S | --all] [--jobs N]
                 [--json] [--trace[=FILE] [--trace-secrets]] [--force] COMMAND

Talks to Lumora keyboards.

Commands:
)";

// Each command's lines of the Commands section, in the order the section lists them.
constexpr CtlCommandHelp kCommands[] = {
    {"list", R"(  list [--details]     show the path of every attached keyboard; with --details or
                       --json also its serial number, USB location and whether this
                       user may open it, and with --details its touch count, sleep
                       time and module identities, read from the keyboard
)"},
    {"count", R"(  count                print the touch count
)"},
    {"reset", R"(  reset                set the touch count to zero
)"},
    {"sleep", R"(  sleep get            print the sleep time in milliseconds
  sleep set MS         set the sleep time in milliseconds (30001 to 108000000)
)"},
    {"version",
     R"(  version              print the firmware versions of the Bluetooth module and the mainboard
)"},
    {"rename", R"(  rename NAME          give the keyboard a name of 1 to 16 printable characters
                       (at most 16 bytes in UTF-8)
)"},
    {"leave", R"(  leave                end the keyboard's configuration session
)"},
    {"probe",
     R"(  probe                handshake, then print the touch count, the sleep time and the
                       firmware versions (what support-bundle records)
)"},
    {"flash", R"(  flash FILE [--force] [--verify]
                       send a firmware image: a name beginning segment1 goes to the
                       Bluetooth module, segment2 to the mainboard; an image whose
                       name carries another module type than the keyboard's, or
                       one larger than 1200000 bytes, is refused unless --force;
                       one of 4 GiB or more always
)"},
    {"update", R"(  update --auto [DIR] [--force] [--verify]
                       print a decision for each segment*.bin image in DIR (default:
                       the program folder) and send the newest image that fits a
                       module, at most one per run; nothing newer is success; an
                       image larger than 1200000 bytes is skipped unless --force
                       --verify: after the update, wait up to 40 seconds for the
                       keyboard to answer again and check that the module reports
                       the identity in the image's name
)"},
    {"layout", R"(  layout list          show the twelve national layouts with their positions
  layout upload [--layout NAME] [--name TEXT] [--assign KEY=WHAT]... [--dry-run FILE]
                       send device name, layout and key assignments as one image:
                       the saved state of the program folder (bt_info.bin,
                       layout_config.bin, the layout in app.ini) with the layout
                       NAME (exact, see layout list) and the device name TEXT
                       (as rename takes it) when given; --dry-run writes the
                       image to FILE instead and changes no file of the program folder
                       --assign: KEY is a key index (0-111) or a USA legend (F1, A);
                       WHAT is media:NAME (Mute, Play, Volume Up, ...),
                       shortcut:ROW (see shortcut list), text:TEXT (printable
                       ASCII, up to 63 key strokes) or clear
)"},
    {"shortcut", R"(  shortcut list | shortcut set ROW COMBO
                       the 50 shortcut rows; COMBO as a capture shows it, modifiers
                       Ctrl+, Shift+, Alt+, Win+ in that order then a letter, digit,
                       F1-F12 or NUM0-NUM9 (Ctrl+Alt+T)
)"},
    {"text", R"(  text list | text set ROW TEXT
                       the 50 custom text rows
)"},
    {"profile", R"(  profile export FILE [--sleep MS]
                       write the program folder's configuration (layout, name,
                       assignments, both tables; the sleep time when given) as a
                       checked JSON profile
  profile show FILE    explain a profile in plain words
  profile apply FILE [--name TEXT]
                       check the whole profile first (nothing is sent when it is
                       refused), then set and read back the sleep time and upload
                       name, layout and assignments; the program folder's files
                       are updated as the dialog's OK would
)"},
    {"watch", R"(  watch --apply FILE | watch -- COMMAND
                       station mode: apply the profile FILE (or run COMMAND, such as
                       count) on each keyboard plugged in from now on, one line
                       each with its serial number and "configured" or "not
                       configured" and the reason, until Ctrl+C (with --simulate:
                       on each simulated keyboard once)
)"},
    {"metrics", R"(  metrics [--textfile PATH]
                       read every keyboard the options pick (every one found when
                       they pick none) and write the Prometheus text format:
                       lumora_up (0 for a keyboard that did not answer),
                       lumora_touches_total, lumora_sleep_time_seconds and
                       lumora_firmware_info, labelled by serial number and USB
                       location; --textfile replaces PATH atomically (mode 0644)
                       for the node exporter's textfile collector instead of
                       printing; status 0 only when every keyboard answered
)"},
    {"image", R"(  image show [--assignments] [FILE]
                       explain a layout image (default layout_config.bin) or, with
                       --assignments, an assignment file (default bt_info.bin)
)"},
    {"where", R"(  where                print the program folder (app.ini, bt_info.bin,
                       layout_config.bin, firmware images), why it is used, and the
                       administrator's defaults in place
)"},
    {"support-bundle", R"(  support-bundle OUT.tar.gz
                       write a gzip-compressed tar for a problem report: versions
                       (about.txt), list --details (list.txt), the udev rule
                       (udev.txt), app.ini without its handshake line, bt_info.bin,
                       layout_config.bin, and the wire trace of a probe of the
                       keyboard (trace.txt), the handshake text always hidden;
                       lumora-sim --replay answers as that keyboard did
)"},
};

constexpr std::string_view kOptionsAndNotes = R"(
Options:
  --simulate[=N]       use the built-in simulated keyboard, or N of them (1 to 16:
                       sim:0, sim:1, ... with serial numbers SIM0001, SIM0002, ...)
  --device PATH        use the keyboard at this hidraw path (see list); repeatable
  --device unix:PATH   use the keyboard emulator listening on this local socket
                       (lumora-sim); its serial number is the socket's file name
  --device tcp:127.0.0.1:PORT
                       use the keyboard emulator listening on this TCP port of
                       this computer; its serial number is the port
  --serial S           use the keyboard with this serial number (see list --details)
  --all                use every keyboard found
  --jobs N             serve at most N keyboards at once (default: all of them)
  --json               print the results (and list) as JSON
  --trace[=FILE]       write every report to FILE (default: standard error):
                       '>' tool to keyboard, '<' keyboard to tool; a '#' note
                       stands for the report with the handshake text
  --trace-secrets      show the handshake text in the trace all the same
  --force              send a sleep time outside 30001 to 108000000 ms (sleep set,
                       profile), or an image for another module type or larger
                       than 1200000 bytes, all the same
  -h, --help           show this text; after a command's first word, that command's
  -V, --version        print the version

Each keyboard command finds the keyboard, handshakes (twice if need be), runs and
takes leave. The handshake needs the keyboard's 14-character handshake text in
app.ini in the program folder (see where), or in the administrator's
/etc/xdg/lumora/app.ini:
  [device]
  handshake=<the 14 characters>

With --all, --serial, several --device or --json, a command runs on every keyboard
at once (--jobs N at a time), each on a link of its own, and prints one line per
keyboard in the order they were listed: "PATH SERIAL: ok" with what the command
printed in brackets, or "PATH SERIAL: " and the reason; --json prints a JSON array
of {path, serial, ok, error, output} instead. These options may also follow the
command's words. The exit status is 0 only when every keyboard succeeded.

Exit status: 0 success, 1 keyboard missing or refusing, 2 usage error. flash and
update succeed only when the keyboard accepted the image's last block (and, with
--verify, the module reports the new identity); layout upload only when the
keyboard accepted the image's fourth block. A keyboard that does not answer the
leave after a finished command gets a warning, not another status. SIGINT,
SIGTERM or SIGHUP stops a transfer before its next report (temp is removed) and
lets any other command finish its exchange; a command that did not succeed then
exits with 128 plus the signal's number (130 for SIGINT, 143 for SIGTERM). A
second signal ends lumoractl at once.
)";

}  // namespace

std::span<const CtlCommandHelp> CtlCommands() {
    return kCommands;
}

std::string CtlUsage() {
    std::string usage(kHeader);
    for (const CtlCommandHelp& command : kCommands) {
        usage += command.text;
    }
    return usage += kOptionsAndNotes;
}

std::string CtlCommandUsage(std::string_view word) {
    for (const CtlCommandHelp& command : kCommands) {
        if (command.word == word) {
            std::string usage = "Usage: lumoractl [OPTIONS] ";
            usage += word;
            usage += " ...\n\n";
            usage += command.text;
            return usage +=
                   "\nThe OPTIONS (--simulate, --device, --serial, --all, --jobs, --json, "
                   "--trace,\n"
                   "--force) may also follow the command's words; lumoractl --help explains them,\n"
                   "the handshake and the exit status.\n";
        }
    }
    return {};
}

}  // namespace lumora
