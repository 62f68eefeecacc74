#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lumora {

// `lumoractl support-bundle OUT.tar.gz`: writes the support bundle
// (profiles/support_bundle.h) with lumoractl's versions as about.txt, what
// `list --details` prints as list.txt, and the wire trace of a fresh probe of
// the keyboard the options select, with the handshake text hidden whatever
// the options say. args are all of lumoractl's words, words the command's. A
// probe that fails is recorded in the trace: the status is 1 only when the
// bundle cannot be written, 2 for a usage error.
int RunSupportBundle(const std::vector<std::string>& args, const std::vector<std::string>& words,
                     std::ostream& out, std::ostream& err);

}  // namespace lumora
