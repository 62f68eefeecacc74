#include "resources/catalogue_language.h"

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

std::string_view LoadText(int number) {
    return CatalogueText(number, CurrentLanguage());
}

}  // namespace lumora
