#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lumora {

// `lumoractl support-bundle OUT.tar.gz`: writes a gzip-compressed tar for a
// problem report: about.txt (versions), list.txt (what `list --details`, or
// `list`, prints), udev.txt (the udev rule), app.ini without the handshake
// text, bt_info.bin and layout_config.bin when present, and trace.txt, the
// wire trace of a fresh probe of the keyboard the options select, with the
// handshake text hidden whatever the options say. args are all of
// lumoractl's words, words the command's. The file is replaced atomically. A
// probe that fails is recorded in the trace: the status is 1 only when the
// bundle cannot be written, 2 for a usage error.
int RunSupportBundle(const std::vector<std::string>& args, const std::vector<std::string>& words,
                     std::ostream& out, std::ostream& err);

}  // namespace lumora
