#include "resources/catalogue.h"

#include <atomic>

namespace lumora {
namespace {

// Written once before any worker starts, read from any thread.
std::atomic<Language> g_language{Language::English};

}  // namespace

void SetCurrentLanguage(Language language) {
    g_language.store(language);
}

Language CurrentLanguage() {
    return g_language.load();
}

QString LoadString(int number) {
    const std::string_view text = CatalogueText(number, CurrentLanguage());
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString FormatMessage(const QString& pattern, const std::vector<FormatArg>& args) {
    QString result;
    result.reserve(pattern.size());
    std::size_t nextArg = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        const QChar next = i + 1 < pattern.size() ? pattern[i + 1] : QChar();
        if (c != u'%' || (next != u'%' && next != u's' && next != u'd')) {
            result += c;
            continue;
        }
        ++i;
        if (next == u'%') {
            result += u'%';
        } else if (nextArg < args.size()) {
            result += args[nextArg++].text();
        } else {
            result += c;
            result += next;
        }
    }
    return result;
}

}  // namespace lumora
