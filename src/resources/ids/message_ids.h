#pragma once

// The numbers of the catalogue messages the program shows (resources/catalogue_texts.cpp
// holds their texts). "%s" and "%d" mark a message's argument; a message with "%%"
// goes through FormatMessage even without one.
namespace lumora {

inline constexpr int kMessageProgramTitle = 299;  // the application's name
inline constexpr int kMessageOk = 332;
inline constexpr int kMessageCancel = 333;

// The names of the sixteen media functions, in the order of their list.
inline constexpr int kMessageMediaBack = 334;
inline constexpr int kMessageMediaWwwHome = 335;
inline constexpr int kMessageMediaCalculator = 336;
inline constexpr int kMessageMediaEmail = 337;
inline constexpr int kMessageMediaForward = 338;
inline constexpr int kMessageMediaMyComputer = 339;
inline constexpr int kMessageMediaMedia = 340;
inline constexpr int kMessageMediaMute = 341;
inline constexpr int kMessageMediaNextTrack = 342;
inline constexpr int kMessageMediaPlay = 343;
inline constexpr int kMessageMediaPreviousTrack = 344;
inline constexpr int kMessageMediaSearch = 345;
inline constexpr int kMessageMediaSleep = 346;
inline constexpr int kMessageMediaStop = 347;
inline constexpr int kMessageMediaVolumeDown = 348;
inline constexpr int kMessageMediaVolumeUp = 349;

inline constexpr int kMessageModify = 373;

// The gauge's two captions.
inline constexpr int kMessageClicked = 374;
inline constexpr int kMessageTimes = 375;

// The Firmware / Layout dialog.
inline constexpr int kMessageFileChosen = 376;  // %s: the file
inline constexpr int kMessageFileRefused = 377;
inline constexpr int kMessageNoFile = 378;
inline constexpr int kMessageChecking = 379;
inline constexpr int kMessageBluetoothNextRun = 381;  // the mainboard goes first
inline constexpr int kMessageBluetoothLatest = 382;
inline constexpr int kMessageMainboardNextRun = 383;  // the Bluetooth module goes first
inline constexpr int kMessageMainboardLatest = 384;
inline constexpr int kMessageCommunicationFailure = 385;
inline constexpr int kMessageAdapterFound = 386;
inline constexpr int kMessageVersionHeader = 387;
inline constexpr int kMessageVersionUnknown = 388;
inline constexpr int kMessageTypeMismatch = 389;
inline constexpr int kMessageRenamed = 390;
inline constexpr int kMessageRenameFailed = 391;
inline constexpr int kMessageBlockRejected = 392;
inline constexpr int kMessageFinished = 393;  // "100%%"
inline constexpr int kMessageEmptyImage = 394;
inline constexpr int kMessageNameEmpty = 395;
inline constexpr int kMessageNameTooLong = 396;
inline constexpr int kMessageLayoutFinished = 397;  // "100%%"

// The keyboard picture and the assignment window.
inline constexpr int kMessageCurrentKey = 398;  // "Current Custom Button:"
inline constexpr int kMessageMediaTab = 399;
inline constexpr int kMessageShortcutTab = 400;
inline constexpr int kMessageCustomTextTab = 401;
inline constexpr int kMessageKeyNotFound = 402;

// The main panel's buttons and limit caption.
inline constexpr int kMessageReset = 403;
inline constexpr int kMessageSleepTime = 404;  // also the sleep time dialog's title
inline constexpr int kMessageAdvance = 405;
inline constexpr int kMessageExit = 406;
inline constexpr int kMessageClicksBeforeLocking = 407;

// The sleep time choices, in the order of their list, and the dialog's answers.
inline constexpr int kMessageSleep30Seconds = 408;
inline constexpr int kMessageSleep1Minute = 409;
inline constexpr int kMessageSleep2Minutes = 410;
inline constexpr int kMessageSleep5Minutes = 411;
inline constexpr int kMessageSleep10Minutes = 412;
inline constexpr int kMessageSleep30Minutes = 413;
inline constexpr int kMessageSleep1Hour = 414;
inline constexpr int kMessageSleep5Hours = 415;
inline constexpr int kMessageSleep10Hours = 416;
inline constexpr int kMessageSleep20Hours = 417;
inline constexpr int kMessageSleepNever = 418;
inline constexpr int kMessageSleepTimeIsSet = 419;  // follows the choice's name
inline constexpr int kMessageSleepTimeFailed = 420;
inline constexpr int kMessageSleepTimeOther = 421;  // %d: the milliseconds

// The editors.
inline constexpr int kMessageNoRowSelected = 422;
inline constexpr int kMessageTooManyCharacters = 423;
inline constexpr int kMessageErrorCharacter = 424;  // %d: the 1-based position

// The Firmware / Layout dialog's title and its controls' captions.
inline constexpr int kMessageFirmwareTitle = 425;
inline constexpr int kMessageFirmwareGroup = 426;
inline constexpr int kMessageUploadFileGroup = 427;
inline constexpr int kMessageAutoGroup = 428;
inline constexpr int kMessageLayoutGroup = 429;
inline constexpr int kMessageRenameGroup = 430;
inline constexpr int kMessageFileButton = 431;
inline constexpr int kMessageUpdateButton = 432;
inline constexpr int kMessageConfigButton = 433;
inline constexpr int kMessageFirmwareOkButton = 434;
inline constexpr int kMessageVersionButton = 435;

// Set-up problems shown on the main panel.
inline constexpr int kMessageNoHandshakeText = 500;
inline constexpr int kMessageBadHandshakeText = 501;
inline constexpr int kMessageOpenFailed = 503;  // %s: the device path

// Failures of an image transfer and of the layout upload.
inline constexpr int kMessageImageUnreadable = 510;    // %s: the image
inline constexpr int kMessageCopyFailed = 511;         // %s: the temporary copy
inline constexpr int kMessageNoAcknowledgement = 512;  // %d: the block
inline constexpr int kMessageKeyboardGone = 513;       // %d: the block
inline constexpr int kMessageStopped = 514;            // %d: the block
inline constexpr int kMessageLayoutFileFailed = 515;   // %s: layout_config.bin

// An image's size: refused, asked about or skipped; a read error during a transfer.
inline constexpr int kMessageImageTooLong = 540;        // %s: the image
inline constexpr int kMessageLargeImageQuestion = 541;  // %s: image, bytes, limit, minutes
inline constexpr int kMessageLargeImageSkipped = 542;   // %s: the image, the limit
inline constexpr int kMessageImageReadFailed = 543;     // %d: the block
inline constexpr int kMessageSendLargeImage = 544;      // the question's buttons
inline constexpr int kMessageDoNotSendLargeImage = 545;

// A keyboard that this user may not open (%s: the device, the rule, the fixing command).
inline constexpr int kMessageNoUdevRule = 520;
inline constexpr int kMessageUdevRuleNotApplied = 521;

// A handshake that got no answer, with the likeliest cause and its cure.
inline constexpr int kMessageHandshakeUnanswered = 530;

// The firmware versions could not be read.
inline constexpr int kMessageOnlyFirstVersionReport = 550;
inline constexpr int kMessageVersionsUnanswered = 551;

// Closing the dialog while an image or the layout is being sent: the question, its
// buttons, and what a stopped transfer left behind with the cure (%d: the block).
inline constexpr int kMessageStopQuestion = 560;
inline constexpr int kMessageStopButton = 561;
inline constexpr int kMessageGoOnButton = 562;
inline constexpr int kMessageBluetoothStopped = 563;
inline constexpr int kMessageMainboardStopped = 564;
inline constexpr int kMessageLayoutStopped = 565;

// The keyboard was not found, or never reported ready, within the bounded wait.
inline constexpr int kMessageKeyboardNotFound = 570;
inline constexpr int kMessageKeyboardNotReady = 571;

// The names of the File dialog's filters; their patterns follow in brackets.
inline constexpr int kMessageFirmwareImagesFilter = 580;
inline constexpr int kMessageAllFilesFilter = 581;

// While an image or the layout is being sent: the progress bar's accessible name and
// the warning under it. After a finished update, the keyboard that did not answer
// again in time (%d: the seconds waited).
inline constexpr int kMessageProgressBarName = 590;
inline constexpr int kMessageDoNotUnplug = 591;
inline constexpr int kMessageKeyboardNotBack = 592;

// lumoractl metrics: its usage mistakes and a metrics file it cannot write
// (%s: the word refused or the file).
inline constexpr int kMessageMetricsUsage = 615;
inline constexpr int kMessageMetricsTextfileMissing = 616;
inline constexpr int kMessageMetricsNoJson = 617;
inline constexpr int kMessageMetricsUnwritable = 618;

// Accessible names of controls whose text alone does not tell what they do, the
// gauge's value (%s: the count, the limit) and the shortcut editor's title.
inline constexpr int kMessageTouchCountName = 620;
inline constexpr int kMessageTouchCountValue = 621;
inline constexpr int kMessageLockLimitName = 622;
inline constexpr int kMessageSleepTimeListName = 623;
inline constexpr int kMessageUpdateFromFileName = 624;
inline constexpr int kMessageAutomaticUpdateName = 625;
inline constexpr int kMessageLayoutListName = 626;
inline constexpr int kMessageSendLayoutName = 627;
inline constexpr int kMessageKeyboardNameEditName = 628;
inline constexpr int kMessageRenameKeyboardName = 629;
inline constexpr int kMessageClearKeyName = 630;
inline constexpr int kMessageMediaListName = 631;
inline constexpr int kMessageShortcutGridName = 632;
inline constexpr int kMessageCustomTextGridName = 633;
inline constexpr int kMessageShortcutEditorTitle = 634;

// The keyboard picture: a key's accessible name by what it carries (%s: the key's
// legend, then the media function, shortcut or custom text), and the colour key under
// the keys, naming each legend colour.
inline constexpr int kMessageKeyNameMedia = 650;
inline constexpr int kMessageKeyNameShortcut = 651;
inline constexpr int kMessageKeyNameCustomText = 652;
inline constexpr int kMessageKeyNameUnassigned = 653;
inline constexpr int kMessageKeyNameNotAssignable = 654;
inline constexpr int kMessageColourKeyMedia = 655;
inline constexpr int kMessageColourKeyShortcut = 656;
inline constexpr int kMessageColourKeyCustomText = 657;
inline constexpr int kMessageColourKeyUnassigned = 658;
// A key's legend as assistive technology reads it: a key without one (%d: its
// number), and the left and right one of two keys with one legend (%s).
inline constexpr int kMessageKeyWithoutLegend = 659;
inline constexpr int kMessageLeftKey = 660;
inline constexpr int kMessageRightKey = 661;

// The assignment window: an empty grid row's name for assistive technology (%d: the
// row, from 1). The shortcut editor: a filled slot's name (%d: the slot, %s: its key).
inline constexpr int kMessageEmptyRowName = 662;
inline constexpr int kMessageFilledSlotName = 663;

// The shortcut editor: an empty slot's name for assistive technology (%d: the
// slot, 1 to 6) and the line telling how to steer it by keyboard.
inline constexpr int kMessageEmptySlotName = 671;
inline constexpr int kMessageShortcutEditorKeys = 672;

// A key's legend as assistive technology reads it: a key of the numeric keypad (%s:
// its printed legend), and the words for the keys every keyboard has, in the
// user's language.
inline constexpr int kMessageKeypadKey = 673;
inline constexpr int kMessageShiftKey = 674;
inline constexpr int kMessageEnterKey = 675;
inline constexpr int kMessageTabKey = 676;
inline constexpr int kMessageBackspaceKey = 677;
inline constexpr int kMessageSpaceKey = 678;
inline constexpr int kMessageCapsLockKey = 679;
inline constexpr int kMessageUpArrowKey = 680;
inline constexpr int kMessageDownArrowKey = 681;
inline constexpr int kMessageLeftArrowKey = 682;
inline constexpr int kMessageRightArrowKey = 683;
// The Sleep Time dialog's buttons.
inline constexpr int kMessageSetSleepTimeButton = 684;
inline constexpr int kMessageReadSleepTimeButton = 685;
// The assignment window's pages, for a screen reader.
inline constexpr int kMessageAssignmentPagesName = 686;
// Windows needs no udev rule: its install command and a keyboard this user may not open.
inline constexpr int kMessageNoUdevRuleOnWindows = 687;
inline constexpr int kMessageNoAccessOnWindows = 688;

}  // namespace lumora
