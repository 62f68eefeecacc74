/*
 * Parses the flash and update commands into a FirmwareRequest and carries one out on a link.
 * ParseFirmwareCommand copies the words, strips --force and --verify wherever they stand, and
 * hands the rest to the flash or the update parser. RunFirmwareCommand first reads the module
 * identities. Flash then checks the image's module type against them, while update lists the
 * folder, prints each file's verdict and picks at most one image. Both paths end in SendImage,
 * which refuses an oversized file, sends with a progress line, explains a failure on err, records
 * the sent file's fields and, with verify, checks the new identity.
 */
#include "cli/firmware_command.h"

#include <algorithm>

#include "cli/command_fields.h"
#include "cli/failure_sentence.h"
#include "cli/firmware_verify.h"
#include "cli/result_fields.h"
#include "cli/version_command.h"
#include "device/keyboard_procedures.h"
#include "firmware/image_search.h"
#include "firmware/image_size.h"
#include "firmware/image_transfer.h"
#include "platform/one_line_value.h"
#include "platform/program_folder.h"
#include "resources/catalogue_sentence.h"

namespace lumora {

namespace {

// Takes --force and --verify out of words; false for any other option.
bool TakeOptions(std::vector<std::string>& words, FirmwareRequest& request, std::string& error) {
    // Options may stand anywhere after the command word and may repeat. erase returns the next
    // word, so the iterator advances only past words that stay. --auto stays for ParseUpdate,
    // which checks where it stands, and so do words without a leading --, such as the command word
    // and paths.
    for (auto it = words.begin(); it != words.end();) {
        if (*it == "--force" || *it == "--verify") {
            (*it == "--force" ? request.force : request.verify) = true;
            it = words.erase(it);
        } else if (it->starts_with("--") && *it != "--auto") {
            error = "Unknown option " + *it + ".";
            return false;
        } else {
            ++it;
        }
    }
    return true;
}

bool ParseFlash(const std::vector<std::string>& words, FirmwareRequest& request,
                std::string& error) {
    // words[0] is the command word, so exactly one more word, the path, must remain once the
    // options are gone: flash a.bin --force leaves two words, while flash a.bin b.bin leaves
    // three.
    if (words.size() != 2) {
        error = "flash needs one image file; see lumoractl --help.";
        return false;
    }
    request.path = words[1];
    const std::string name = request.path.filename().string();
    // The file name alone decides the module; the folder part of the path plays no role.
    if (!ModuleOfName(name)) {
        error =
            "The image's name must begin with segment1 (Bluetooth module) or segment2 "
            "(mainboard).";
        return false;
    }
    // Verification compares against the identity written in the name, so without one there would
    // be nothing to check after the transfer.
    if (request.verify && !IdentityOfName(name)) {
        error =
            "--verify needs an image name that carries the module's identity, such as "
            "segment1_0001020442540107.bin.";
        return false;
    }
    return true;
}

bool ParseUpdate(const std::vector<std::string>& words, FirmwareRequest& request,
                 std::string& error) {
    // --auto must be the second word: update --auto DIR is taken, while update DIR --auto is
    // refused.
    if (words.size() < 2 || words.size() > 3 || words[1] != "--auto") {
        error = "update needs --auto and at most one folder; see lumoractl --help.";
        return false;
    }
    request.automatic = true;
    if (words.size() == 3) {
        request.path = words[2];
        // A folder that is not there would otherwise read as one without a
        // newer image.
        std::error_code ignored;
        // The error_code overloads keep a path that cannot be examined from throwing; such a path
        // then reads as missing or as not a folder.
        if (!std::filesystem::is_directory(request.path, ignored)) {
            const std::string quoted = InputExcerpt(request.path.string());
            error = std::filesystem::exists(request.path, ignored)
                        ? quoted + " is not a folder of images."
                        : "The image folder " + quoted + " does not exist.";
            return false;
        }
    }
    return true;
}

// Refuses an image whose name carries a module type other than the
// module's, unless forced.
bool TypeMatches(const std::string& name, const ModuleIdentities& identities, bool force,
                 std::ostream& err) {
    const std::optional<ImageModule> module = ModuleOfName(name);
    // A forced send, or a name without an identity to compare, passes without looking at the
    // module.
    if (force || !IdentityOfName(name)) {
        return true;
    }
    // With unknown identities the expected type is empty, so a name carrying a non-empty type is
    // refused unless forced.
    const std::string type =
        identities.Unknown() ? std::string() : KeyboardTexts::From(identities).Of(*module).type;
    if (TypeOfName(name) == type) {
        return true;
    }
    err << "The image " << name << " is made for module type " << TypeOfName(name) << " but the "
        << ModuleName(*module) << " is "
        << (type.empty() ? std::string("of unknown type") : "of type " + type)
        << "; nothing was sent (--force sends it all the same).\n";
    return false;
}

// A progress line that rewrites itself, written only when its text changes.
class ProgressLine {
public:
    ProgressLine(std::ostream& out, bool shown) : m_out(out), m_shown(shown) {}
    // A newline ends a drawn line so later text starts on its own line. m_last stays empty when
    // nothing was shown, so a hidden line writes nothing.
    ~ProgressLine() {
        if (!m_last.empty()) {
            m_out << '\n';
        }
    }
    void Show(float percent) {
        const std::string text = ProgressText(percent);
        // \r returns to the start of the line, so each text overwrites the last; repeated reports
        // of the same text are written only once.
        if (m_shown && text != m_last) {
            m_out << "\rSending: " << text << std::flush;
            m_last = text;
        }
    }

private:
    std::ostream& m_out;
    bool m_shown;
    std::string m_last;
};

// Refuses an image larger than a firmware image needs, unless forced; one too
// long to announce is the transfer's to refuse.
bool SizeAccepted(const std::filesystem::path& image, bool force, std::ostream& err) {
    const std::optional<std::uint64_t> size = ImageFileSize(image);
    // An unknown size is let through: the transfer itself then refuses a file it cannot announce.
    if (force || !size || ClassOfImageSize(*size) != ImageSizeClass::Large) {
        return true;
    }
    err << "The image " << image.filename().string() << " is " << *size
        << " bytes, larger than any "
        << "firmware image of this keyboard (at most " << kLargeImageBytes
        << " bytes); sending it takes about " << TransferMinutes(*size)
        << " minutes; nothing was sent (--force sends it all the same).\n";
    return false;
}

bool SendImage(DeviceLink& link, const std::filesystem::path& image, const FirmwareRequest& request,
               const ProcedureControl& control, std::ostream& out, std::ostream& err) {
    if (!SizeAccepted(image, request.force, err)) {
        return false;
    }
    const std::string name = image.filename().string();
    const ImageModule module = *ModuleOfName(name);
    out << "Sending " << name << " to the " << ModuleName(module) << ".\n";
    ImageTransferResult result;
    {
        // The block ends the progress line before the outcome is printed, so its closing newline
        // comes first and the result does not share the progress line.
        ProgressLine line(out, request.progressLine);
        result = TransferImage(link, image, TransferCodeOf(module), control,
                               [&line](float percent) { line.Show(percent); });
    }
    if (!result.finished) {
        // A stop names the module and the block reached. A catalogue message from the transfer is
        // printed with its argument. A zero message means the link failed before the transfer
        // began, so the link's reason is given.
        err << (result.message == kMessageStopped
                    ? StoppedTransferSentence(ModuleName(module), result.argument)
                : result.message != 0 ? CatalogueSentence(result.message, result.argument)
                                      : FailureSentence("Starting the update", result.reason))
            << '\n';
        return false;
    }
    out << "The keyboard accepted the last block; the update is finished.\n";
    // These fields are recorded only after the last block was accepted, and a later verify failure
    // leaves them recorded.
    RecordField("sent", name);
    RecordField("module", ModuleName(module));
    // Without --verify, the accepted last block is success; for flash, ParseFlash already refused
    // a verify whose name carries no identity.
    return !request.verify ||
           VerifyIdentity(link, module, *IdentityOfName(name), control, out, err);
}

// Prints each name's decision and sends the image chosen, if any.
bool RunAutomaticUpdate(DeviceLink& link, const ModuleIdentities& identities,
                        const FirmwareRequest& request, const ProcedureControl& control,
                        std::ostream& out, std::ostream& err) {
    // An empty path means the program folder, as update --auto without a folder leaves it.
    const std::filesystem::path folder = request.path.empty() ? ProgramFolder() : request.path;
    const std::vector<std::string> listing = ListImageFiles(folder);
    const ImageSearch search =
        SearchImages(listing, KeyboardTexts::From(identities), SizesIn(folder, request.force));
    RecordField("images", VerdictFields(search.verdicts));
    // sent is recorded as null before anything goes out, so a search that finds nothing or a
    // failed send keeps null; SendImage overwrites it on success.
    RecordField("sent", nullptr);
    for (const ImageVerdict& verdict : search.verdicts) {
        out << verdict.name << ": " << DecisionText(verdict.decision);
        // Only an oversized image gets the --force hint, since force is what lets it through.
        if (verdict.decision == ImageDecision::Large) {
            out << " (--force takes it)";
        }
        if (verdict.message != 0) {
            out << " (" << CatalogueSentence(verdict.message, "") << ")";
        }
        out << '\n';
    }
    // Finding nothing newer is no failure: the command returns true without sending anything.
    if (!search.chosen) {
        out << "No image in " << folder.string() << " is newer than the keyboard's modules.\n";
        return true;
    }
    // chosen is an index into verdicts, whose entry names the file inside the folder.
    return SendImage(link, folder / search.verdicts[*search.chosen].name, request, control, out,
                     err);
}

}  // namespace

bool ParseFirmwareCommand(const std::vector<std::string>& words, bool force,
                          FirmwareRequest& request, std::string& error) {
    // The words are copied because TakeOptions erases from them; the caller's list stays whole.
    std::vector<std::string> rest = words;
    // A --force before the command word arrives as force, and one after it is set by TakeOptions,
    // so either one turns it on.
    request.force = force;
    if (!TakeOptions(rest, request, error)) {
        return false;
    }
    // The first remaining word chooses the parser: anything but flash is parsed as update.
    return rest.front() == "flash" ? ParseFlash(rest, request, error)
                                   : ParseUpdate(rest, request, error);
}

bool RunFirmwareCommand(DeviceLink& link, const FirmwareRequest& request, CancelToken* stop,
                        std::ostream& out, std::ostream& err) {
    ModuleIdentities identities;
    // The same control, with the stop token and the pause, governs the identity read, the transfer
    // and any verify wait.
    const ProcedureControl control{.cancel = stop, .pause = request.pause};
    // Identities are read before either path: update needs them to judge the images, and flash
    // needs them to check the module type.
    if (!ReadIdentities(link, control, identities, err)) {
        return false;
    }
    if (request.automatic) {
        return RunAutomaticUpdate(link, identities, request, control, out, err);
    }
    // Only flash checks the named type here; for update the search decides which image fits.
    return TypeMatches(request.path.filename().string(), identities, request.force, err) &&
           SendImage(link, request.path, request, control, out, err);
}

}  // namespace lumora
