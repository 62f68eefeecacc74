#include "resources/catalogue_texts.h"

#include <algorithm>
#include <iterator>

namespace lumora {
namespace {

struct CatalogueEntry {
    int number;
    std::string_view english;
    std::string_view french;
    std::string_view chinese;
};

// Sorted by number, so a lookup is a binary search.
// clang-format off
constexpr CatalogueEntry kCatalogue[] = {
    {299, "Lumora Keyboard V4.6.5", "Configurateur clavier Z71 V4.6.5", "Lumora医用键盘 V4.6.5"},
    {300, "English", "French", "中文"},
    {332, "OK", "OK", "确定"},
    {333, "CANCEL", "ANNULER", "取消"},
    {334, "Back", "Retour", "后退"},
    {335, "WWWHome", "Page d'accueil Web", "浏览器主页"},
    {336, "Calculator", "Calculatrice", "计算器"},
    {337, "Email", "Email", "邮箱"},
    {338, "Forward", "Suivant", "前进"},
    {339, "My Computer", "Poste de travail", "我的电脑"},
    {340, "Media", "Média", "媒体"},
    {341, "Mute", "Muet", "静音"},
    {342, "Next Track", "Piste suivante", "下一曲"},
    {343, "Play", "Lecture", "播放"},
    {344, "Previous Track", "Piste précédente", "上一曲"},
    {345, "Search", "Rechercher", "搜索"},
    {346, "Sleep", "Mise en veille", "休眠"},
    {347, "Stop", "Stop", "停止"},
    {348, "Volume Down", "Volume -", "音量减"},
    {349, "Volume Up", "Volume +", "音量加"},
    {373, "MODIFY", "MODIFIER", "修改"},
    {374, "clicked", "Touches appuyées", "触摸"},
    {375, "times", "fois", "次数"},
    {376, "File:\n<%s>", "Fichier:\n<%s>", "文件:\n<%s>"},
    {377, "Select file error", "Sélectionner le fichier d'erreur", "选择文件错误"},
    {378, "File not exist", "Le fichier n'existe pas !", "文件不存在"},
    {379, "Checking device", "Vérification du clavier", "检测设备中"},
    {380, "No file matched", "Pas de fichier correspondant", "文件不匹配"},
    {381, "Mainboard is being updated, \nbluetooth need update next time", "La carte mère a été mise à jour, \nle bluetooth devra être mis à jour la prochaine fois", "主板正在更新，蓝牙需要下次更新"},
    {382, "Bluetooth is the latest version", "Le bluetooth est à jour", "蓝牙是最新版本"},
    {383, "Bluetooth is being updated, \nmainboard need update next time", "Le bluetooth a été mis à jour, \nla carte mère devra être mise à jour la prochaine fois", "蓝牙正在更新，主板需要下次更新"},
    {384, "Mainboard is the latest version", "La carte mère est à jour", "主板是最新版本"},
    {385, "Communication failure", "La communication a échoué", "通讯失败"},
    {386, "Found adapter, on sending data", "Périphérique trouvé, réception de données en cours", "找到适配器，正在发送数据中"},
    {387, "Firmware Version:", "Version de logiciel :", "固件版本："},
    {388, "Unknown", "Inconnue", "未知"},
    {389, "Device's type no match with this software", "Le type de périphérique ne correspond pas au firmware", "设备类型和当前软件不匹配"},
    {390, "Rename successfully", "Renommé avec succès", "重命名成功"},
    {391, "Rename failed", "Le changement de nom a échoué", "重命名失败"},
    {392, "Program error, please try again", "Erreur de programmation. Essayez à nouveau !", "程序错误，请重试"},
    {393, "100%% update finished, exit within 3s", "Mise à jour terminée à 100%%, fermeture dans 3 sec", "100%% 更新完成，3s 后退出"},
    {394, "Read file error", "Erreur de lecture du fichier", "读文件错误"},
    {395, "Input device's name", "Nom du périphérique", "输入设备名"},
    {396, "Length can't over 16", "La longueur ne peut dépasser 16 caractères", "长度不能超过 16"},
    {397, "100%% update finished, exit within 3s", "Fermeture dans 3 sec", "100%% 更新完成, 3s 后退出"},
    {398, "Current Custom Button:", "Touche sélectionnée :", "当前定制按键："},
    {399, "Media", "Accès média", "媒体键"},
    {400, "Shortcut", "Raccourci clavier", "快捷键"},
    {401, "Custom", "Personnalisation", "自定义"},
    {402, "Key not found", "Touche non valide", "按键没找到"},
    {403, "Reset", "Réinitialiser", "复位"},
    {404, "Sleep Time", "Durée avant veille", "休眠时间"},
    {405, "Advance", "Avancés", "高级"},
    {406, "Exit", "Sortie", "退出"},
    {407, "clicks before locking", "clics avant verrouillage", "最大触摸次数"},
    {408, "30 sec", "30 sec", "30 秒"},
    {409, "1 min", "1 min", "1 分钟"},
    {410, "2 min", "2 min", "2 分钟"},
    {411, "5 min", "5 min", "5 分钟"},
    {412, "10 min", "10 min", "10 分钟"},
    {413, "30 min", "30 min", "30 分钟"},
    {414, "1 h", "1 h", "1 小时"},
    {415, "5 h", "5 h", "5 小时"},
    {416, "10 h", "10 h", "10 小时"},
    {417, "20 h", "20 h", "20 小时"},
    {418, "Never", "Jamais", "不休眠"},
    {419, "is set", "est configuré", "设置了"},
    {420, "Set or read the sleep time failed", "Le réglage ou la lecture de la durée avant veille a échoué !", "设置或读休眠时间失败"},
    {421, "%d ms is set", "%d ms est configuré", "%d 毫秒 设置了"},
    {422, "No row selected", "N’ont pas choisi de ligne", "没有选择行"},
    {423, "Too much characters exist", "Dans trop de caractères", "存在太多的字符"},
    {424, "Error character, position:%d", "Nul et non avenu caractères, position: %d", "错误的字符，位置：%d"},
    {425, "Firmware/Layout", "Logiciel / Disposition", "固件/布局"},
    {426, "Firmware", "Logiciel", "固件"},
    {427, "Upload File", "Fichier à télécharger", "加载文件"},
    {428, "Auto", "Mise à jour automatique", "自动"},
    {429, "Layout", "Disposition", "布局"},
    {430, "Rename", "Renommer", "重命名"},
    {431, "File", "Ouvrir", "文件"},
    {432, "Update", "Mise à jour", "更新"},
    {433, "Config", "Configuration", "配置"},
    {434, "OK", "OK", "确定"},
    {435, "Version", "Version", "版本"},
    // Set-up problems the main panel names in its window, with their fix.
    {500, "The keyboard's handshake text is not set: add the line 'handshake=' followed by its 14 characters to section [device] of %s.",
          "Le texte de connexion (handshake) du clavier n'est pas défini : ajoutez la ligne 'handshake=' suivie de ses 14 caractères à la section [device] de %s.",
          "未设置键盘的握手文本：请在 %s 的 [device] 节中添加一行 'handshake='，后接其 14 个字符。"},
    {501, "The handshake setting in section [device] of %s is not 14 printable ASCII characters.",
          "Le réglage handshake de la section [device] de %s ne compte pas 14 caractères ASCII imprimables.",
          "%s 的 [device] 节中的 handshake 设置不是 14 个可打印 ASCII 字符。"},
    {503, "The Lumora keyboard at %s could not be opened.",
          "Le clavier Lumora sur %s n'a pas pu être ouvert.",
          "无法打开 %s 上的 Lumora 键盘。"},
    // The ends of a firmware update that leave the module as it was.
    {510, "The image %s cannot be read; the module was not updated.",
          "L'image %s ne peut pas être lue ; le module n'a pas été mis à jour.",
          "无法读取映像 %s；模块未更新。"},
    {511, "The temporary copy %s cannot be written or read; the module was not updated.",
          "La copie temporaire %s ne peut pas être écrite ou lue ; le module n'a pas été mis à jour.",
          "无法写入或读取临时副本 %s；模块未更新。"},
    {512, "The keyboard did not acknowledge block %d within 10 seconds; the update did not finish.",
          "Le clavier n'a pas confirmé le bloc %d en 10 secondes ; la mise à jour n'est pas terminée.",
          "键盘未在 10 秒内确认第 %d 块；更新未完成。"},
    {513, "The keyboard went away during block %d; the update did not finish.",
          "Le clavier a disparu pendant le bloc %d ; la mise à jour n'est pas terminée.",
          "键盘在第 %d 块期间断开；更新未完成。"},
    {514, "The update was stopped at block %d; the update did not finish.",
          "La mise à jour a été arrêtée au bloc %d ; elle n'est pas terminée.",
          "更新在第 %d 块时被停止；更新未完成。"},
    // The layout upload's own stop: nothing has been sent.
    {515, "The layout file %s cannot be written or read back; nothing was sent to the keyboard.",
          "Le fichier de disposition %s ne peut pas être écrit ou relu ; rien n'a été envoyé au clavier.",
          "无法写入或读回布局文件 %s；未向键盘发送任何内容。"},
    // A keyboard that this user may not open: whether the udev rule is in place, and the
    // command that fixes it (the last argument, so that it can be copied whole).
    {520, "A Lumora keyboard is attached at %s but this user may not open it: the udev rule %s is not installed. This command installs it: %s",
          "Un clavier Lumora est branché sur %s mais cet utilisateur ne peut pas l'ouvrir : la règle udev %s n'est pas installée. Cette commande l'installe : %s",
          "%s 上连接了 Lumora 键盘，但当前用户无权打开它：udev 规则 %s 未安装。以下命令可安装该规则：%s"},
    {521, "A Lumora keyboard is attached at %s but this user may not open it, although the udev rule %s is installed; it lets only the user seated at this computer open the keyboard. This command applies it to the attached keyboard: %s",
          "Un clavier Lumora est branché sur %s mais cet utilisateur ne peut pas l'ouvrir, bien que la règle udev %s soit installée ; elle ne donne l'accès au clavier qu'à l'utilisateur assis devant cet ordinateur. Cette commande l'applique au clavier branché : %s",
          "%s 上连接了 Lumora 键盘，但当前用户无权打开它，尽管 udev 规则 %s 已安装；该规则只允许坐在这台计算机前的用户打开键盘。以下命令可将其应用到已连接的键盘：%s"},
    // A keyboard left in an abandoned transfer takes every report as image data.
    {530, "The keyboard did not answer the handshake. An interrupted update may still hold it; unplugging the keyboard and plugging it in again ends that.",
          "Le clavier n'a pas répondu à la connexion (handshake). Une mise à jour interrompue le retient peut-être ; débrancher le clavier puis le rebrancher y met fin.",
          "键盘未响应握手。可能有一次中断的更新仍占用着它；拔下键盘再重新插上即可结束。"},
    // An image's size: more than a transfer can announce, or far more than a firmware
    // image needs; and a copy that fails to read during the transfer.
    {540, "The image %s is 4 GiB or larger, more than a transfer can announce; nothing was sent.",
          "L'image %s fait 4 Gio ou plus, davantage qu'un transfert ne peut annoncer ; rien n'a été envoyé.",
          "映像 %s 为 4 GiB 或更大，超出传输所能声明的长度；未发送任何内容。"},
    {541, "The image %s is %s bytes, larger than any firmware image of this keyboard (at most %s bytes). Sending it takes about %s minutes, during which the keyboard cannot be used. Send it?",
          "L'image %s fait %s octets, plus qu'aucune image de firmware de ce clavier (%s octets au plus). Son envoi prend environ %s minutes, pendant lesquelles le clavier est inutilisable. L'envoyer ?",
          "映像 %s 为 %s 字节，大于本键盘的任何固件映像（最多 %s 字节）。发送约需 %s 分钟，期间键盘无法使用。是否发送？"},
    {542, "The image %s is larger than %s bytes; the automatic update skips it. File and Update send it after asking.",
          "L'image %s dépasse %s octets ; la mise à jour automatique l'ignore. Ouvrir et Mise à jour l'envoient après confirmation.",
          "映像 %s 大于 %s 字节；自动更新将跳过它。可通过“文件”和“更新”在确认后发送。"},
    {543, "The image could not be read at block %d; the update did not finish.",
          "L'image n'a pas pu être lue au bloc %d ; la mise à jour n'est pas terminée.",
          "无法读取第 %d 块的映像；更新未完成。"},
    {544, "Send", "Envoyer", "发送"},
    {545, "Do not send", "Ne pas envoyer", "不发送"},
    // The firmware versions could not be read; no identity is guessed.
    {550, "The firmware versions cannot be shown: the keyboard sent only the first version report.",
          "Les versions du firmware ne peuvent pas être affichées : le clavier n'a envoyé que le premier rapport de version.",
          "无法显示固件版本：键盘只发送了第一个版本报告。"},
    {551, "The firmware versions cannot be shown: the keyboard did not answer the version request.",
          "Les versions du firmware ne peuvent pas être affichées : le clavier n'a pas répondu à la demande de version.",
          "无法显示固件版本：键盘未响应版本请求。"},
    // A transfer the user stops leaves the module waiting for the rest of it.
    {560, "Stop the update? The module will not work until an update completes.",
          "Arrêter la mise à jour ? Le module ne fonctionnera pas avant qu'une mise à jour aboutisse.",
          "停止更新？在更新完成之前，该模块将无法工作。"},
    {561, "Stop", "Arrêter", "停止"},
    {562, "Go on", "Continuer", "继续"},
    {563, "The update was stopped at block %d: the Bluetooth module was not updated and will not work until an update completes. Unplug the keyboard, plug it in again, then update the Bluetooth module again.",
          "La mise à jour a été arrêtée au bloc %d : le module Bluetooth n'a pas été mis à jour et ne fonctionnera pas avant qu'une mise à jour aboutisse. Débranchez le clavier, rebranchez-le, puis mettez de nouveau à jour le module Bluetooth.",
          "更新在第 %d 块时被停止：蓝牙模块未更新，在更新完成之前无法工作。请拔下键盘再重新插上，然后再次更新蓝牙模块。"},
    {564, "The update was stopped at block %d: the mainboard was not updated and will not work until an update completes. Unplug the keyboard, plug it in again, then update the mainboard again.",
          "La mise à jour a été arrêtée au bloc %d : la carte mère n'a pas été mise à jour et ne fonctionnera pas avant qu'une mise à jour aboutisse. Débranchez le clavier, rebranchez-le, puis mettez de nouveau à jour la carte mère.",
          "更新在第 %d 块时被停止：主板未更新，在更新完成之前无法工作。请拔下键盘再重新插上，然后再次更新主板。"},
    {565, "Sending the layout was stopped at block %d: the mainboard did not receive the layout and will not work until a layout is sent whole. Unplug the keyboard, plug it in again, then send the layout again.",
          "L'envoi de la disposition a été arrêté au bloc %d : la carte mère n'a pas reçu la disposition et ne fonctionnera pas avant qu'une disposition soit envoyée en entier. Débranchez le clavier, rebranchez-le, puis envoyez de nouveau la disposition.",
          "布局发送在第 %d 块时被停止：主板未收到布局，在完整发送布局之前无法工作。请拔下键盘再重新插上，然后再次发送布局。"},
    // The bounded search and ready wait of the Firmware/Layout dialog's actions.
    {570, "Can't find device: no keyboard was found within 10 seconds. Check that it is plugged in, then try again.",
          "Périphérique introuvable : aucun clavier n'a été trouvé en 10 secondes. Vérifiez qu'il est branché, puis réessayez.",
          "找不到设备：10 秒内未找到键盘。请检查键盘是否已插好，然后重试。"},
    {571, "The keyboard did not report ready within 10 seconds. Unplug it, plug it in again, then try again.",
          "Le clavier ne s'est pas déclaré prêt en 10 secondes. Débranchez-le, rebranchez-le, puis réessayez.",
          "键盘在 10 秒内未报告就绪。请拔下键盘再重新插上，然后重试。"},
    // The File dialog's filters.
    {580, "Firmware images", "Images de firmware", "固件映像"},
    {581, "All files", "Tous les fichiers", "所有文件"},
    // The transfer's progress and the keyboard's return after an update.
    {590, "Update progress", "Progression de la mise à jour", "更新进度"},
    {591, "Do not unplug the keyboard", "Ne débranchez pas le clavier", "请勿拔下键盘"},
    {592, "The keyboard did not answer again within %d seconds after the update, so its new version cannot be shown.",
          "Le clavier n'a pas répondu de nouveau dans les %d secondes suivant la mise à jour ; sa nouvelle version ne peut pas être affichée.",
          "更新后键盘未在 %d 秒内再次响应，无法显示其新版本。"},
    // lumoractl metrics.
    {615, "metrics takes only --textfile PATH, not '%s'.",
          "metrics n'accepte que --textfile CHEMIN, pas « %s ».",
          "metrics 只接受 --textfile 路径，不接受“%s”。"},
    {616, "--textfile needs the path of the file to write, such as /var/lib/prometheus/node-exporter/lumora.prom.",
          "--textfile demande le chemin du fichier à écrire, par exemple /var/lib/prometheus/node-exporter/lumora.prom.",
          "--textfile 需要要写入的文件路径，例如 /var/lib/prometheus/node-exporter/lumora.prom。"},
    {617, "metrics writes the Prometheus text format; --json does not apply to it.",
          "metrics écrit le format texte de Prometheus ; --json ne s'y applique pas.",
          "metrics 输出 Prometheus 文本格式；--json 对其不适用。"},
    {618, "The metrics file %s cannot be written.",
          "Le fichier de métriques %s ne peut pas être écrit.",
          "无法写入指标文件 %s。"},
    // Accessible names: what a screen reader says for a control whose text alone
    // would not tell what it does, and the gauge's value (%s: the count, the limit).
    {620, "Touch count", "Nombre de touches", "触摸次数"},
    {621, "%s of %s clicks before locking", "%s sur %s clics avant verrouillage",
          "已触摸 %s 次，共 %s 次后锁定"},
    {622, "Lock limit", "Limite de verrouillage", "锁定上限"},
    {623, "Time before the keyboard sleeps", "Délai avant la mise en veille du clavier",
          "键盘休眠前的时间"},
    {624, "Update from file", "Mise à jour depuis un fichier", "从文件更新"},
    {625, "Automatic update", "Mise à jour automatique", "自动更新"},
    {626, "Keyboard layout", "Disposition du clavier", "键盘布局"},
    {627, "OK: send the layout", "OK : envoyer la disposition", "确定：发送布局"},
    {628, "Keyboard name", "Nom du clavier", "键盘名称"},
    {629, "OK: rename the keyboard", "OK : renommer le clavier", "确定：重命名键盘"},
    {630, "CANCEL: clear this key", "ANNULER : effacer cette touche", "取消：清除此按键"},
    {631, "Media functions", "Fonctions média", "媒体功能"},
    {632, "Shortcuts", "Raccourcis clavier", "快捷键列表"},
    {633, "Custom texts", "Textes personnalisés", "自定义文本"},
    {634, "Shortcut editor", "Éditeur de raccourci", "快捷键编辑"},
    // The keyboard picture: a key's accessible name (%s: its legend, then what it
    // carries), and its colour key.
    {650, "%s, media %s", "%s, multimédia %s", "%s，媒体 %s"},
    {651, "%s, shortcut %s", "%s, raccourci %s", "%s，快捷键 %s"},
    {652, "%s, custom text %s", "%s, texte personnalisé %s", "%s，自定义文本 %s"},
    {653, "%s, not assigned", "%s, non attribuée", "%s，未分配"},
    {654, "%s, not assignable", "%s, non attribuable", "%s，不可分配"},
    {655, "Red: media function", "Rouge : fonction multimédia", "红色：媒体功能"},
    {656, "Green: shortcut", "Vert : raccourci", "绿色：快捷键"},
    {657, "Cyan: custom text", "Cyan : texte personnalisé", "青色：自定义文本"},
    {658, "Black: not assigned", "Noir : non attribuée", "黑色：未分配"},
    // A key's legend as assistive technology reads it: a key without one (%d: its
    // number), and the left and right one of two keys with the same legend (%s).
    {659, "key %d without legend", "touche %d sans inscription", "无标签键 %d"},
    {660, "left %s", "%s gauche", "左 %s"},
    {661, "right %s", "%s droite", "右 %s"},
    // The assignment window: the name of an empty grid row (%d: its number).
    {662, "Row %d, empty", "Ligne %d, vide", "第 %d 行，空"},
    // The shortcut editor: the name of a filled slot (%d: 1 to 6, %s: its key).
    {663, "Slot %d: %s", "Case %d : %s", "第 %d 位：%s"},
    // The shortcut editor: the name of an empty slot (%d: 1 to 6) and the line
    // that tells how to steer it by keyboard.
    {671, "Empty slot %d", "Case vide %d", "空位 %d"},
    {672, "Each key you let go goes into the chosen slot. Alt+Left and Alt+Right choose the slot, Alt+O confirms with OK, Alt+F4 cancels.",
          "Chaque touche relâchée va dans la case choisie. Alt+Gauche et Alt+Droite choisissent la case, Alt+O valide par OK, Alt+F4 annule.",
          "松开的键填入所选空位。Alt+左/右：选空位；Alt+O：确定；Alt+F4：取消。"},
    // A key's legend as assistive technology reads it: a key of the numeric keypad
    // (%s: its printed legend), and the words for the keys every keyboard has.
    {673, "keypad %s", "pavé numérique %s", "小键盘 %s"},
    {674, "Shift", "Maj", "上档键"},
    {675, "Enter", "Entrée", "回车键"},
    {676, "Tab", "Tabulation", "制表键"},
    {677, "Backspace", "Retour arrière", "退格键"},
    {678, "Space", "Espace", "空格键"},
    {679, "Caps Lock", "Verrouillage majuscules", "大写锁定键"},
    {680, "Up arrow", "Flèche haut", "上箭头"},
    {681, "Down arrow", "Flèche bas", "下箭头"},
    {682, "Left arrow", "Flèche gauche", "左箭头"},
    {683, "Right arrow", "Flèche droite", "右箭头"},
    {684, "Set", "Régler", "设置"},
    {685, "Read", "Lire", "读取"},
    {686, "Kind of assignment", "Type d'affectation", "分配类型"},
    // Windows opens the keyboard without a udev rule: what the rule's install command and a
    // keyboard this user may not open say there.
    {687, "Windows needs no udev rule: every user may open the keyboard unless another program keeps it to itself.",
          "Windows n'a besoin d'aucune règle udev : tout utilisateur peut ouvrir le clavier, sauf si un autre programme le garde pour lui.",
          "Windows 无需 udev 规则：任何用户都可以打开键盘，除非另一个程序独占了它。"},
    {688, "A Lumora keyboard is attached at %s but this user may not open it. Windows needs no rule for this: another program may be keeping the keyboard to itself, or the system's policy keeps it from this user.",
          "Un clavier Lumora est branché sur %s mais cet utilisateur ne peut pas l'ouvrir. Windows n'a besoin d'aucune règle pour cela : un autre programme garde peut-être le clavier pour lui, ou la politique du système le refuse à cet utilisateur.",
          "%s 上连接了 Lumora 键盘，但当前用户无权打开它。Windows 无需为此设置规则：可能是另一个程序独占了键盘，或系统策略不允许该用户使用它。"},
};
// clang-format on

static_assert(std::ranges::is_sorted(kCatalogue, {}, &CatalogueEntry::number));

}  // namespace

std::string_view CatalogueText(int number, Language language) {
    const auto* entry = std::ranges::lower_bound(kCatalogue, number, {}, &CatalogueEntry::number);
    if (entry == std::end(kCatalogue) || entry->number != number) {
        return {};
    }
    switch (language) {
        case Language::French:
            return entry->french;
        case Language::Chinese:
            return entry->chinese;
        case Language::English:
            break;
    }
    return entry->english;
}

}  // namespace lumora
