#include "app/language_choice.h"

#include <QLocale>

#include "platform/settings_file.h"

namespace lumora {

Language ChooseLanguage(std::string_view settingValue, std::string_view systemUiLanguage) {
    if (settingValue == "Chinese") {
        return Language::Chinese;
    }
    if (settingValue == "English") {
        return Language::English;
    }
    if (settingValue == "French") {
        return Language::French;
    }
    if (systemUiLanguage.starts_with("zh")) {
        return Language::Chinese;
    }
    if (systemUiLanguage.starts_with("fr")) {
        return Language::French;
    }
    return Language::English;
}

Language StartupLanguage() {
    const std::string setting = SettingsFile::App().GetString("Language", "value", "English");
    const std::string system = QLocale::system().uiLanguages().value(0).toStdString();
    return ChooseLanguage(setting, system);
}

}  // namespace lumora
