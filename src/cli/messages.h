// kirrow-cli's messages: what is wrong and how to fix it, in English or in
// Japanese by the user's locale, the core's messages among them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "text/message.h"

namespace kirrow::cli {

enum class Msg {
    UnknownCommand,   // {1} command
    UnknownOption,    // {1} option, {2} command
    OptionTwice,      // {1} option
    TakesNoValue,     // {1} option
    NeedsValue,       // {1} option, {2} placeholder
    BadChoice,        // {1} option, {2} value, {3} choices
    Required,         // {1} option, {2} placeholder
    NotTogether,      // {1} option, {2} option
    OneLine,          // {1} option
    NeedsNameMode,    // {1} option
    TemplateKind,     // {1} kind word
    OneFile,          // {1} command
    NoFile,           // {1} command
    MixedCodePages,   // {1} file, {2} code page, {3} file, {4} code page
    EmptyInput,       //
    NoLinksInList,    //
    FileRead,         // {1} file, {2} system error, {3} fix
    FixNoSuchFile,    //
    FixPermission,    //
    FixIsFolder,      //
    FixFile,          //
    AddressNotFile,   // {1} address, {2} command, {3} command line that reads it
    OutputFailed,     // {1} system error
    OutOfMemory,      //
    StatsLinks,       // {1} count
    StatsKept,        // {1} count
    StatsExtFilter,   // {1} count
    StatsExcluded,    // {1} count
    StatsDuplicates,  // {1} count
    StatsUrls,        // {1} count
    StatsLines,       // {1} count
    StatsEntries,     // {1} count
    StatsFolders,     // {1} count
    StatsShortened,   // {1} count
    StatsPages,       // {1} count
    SchemelessBase,   // {1} base
    BadPattern,       // {1} option, {2} pattern, {3} the library's why
    SameHostWithoutBase,
    StatsPageAddress,      // {1} address
    StatsNotDownloadable,  // {1} count
    StatsByWords,          // {1} count
    StatsByHost,           // {1} count
    StatsByMatch,          // {1} count
    StatsBySkip,           // {1} count
    NoLinks,               //
    NoUrls,                //
    MissingExt,            //
    NoRelist,              //
    StatsFetchedAddress,   // {1} address
    BadSeconds,            // {1} option, {2} value
    BadSize,               // {1} option, {2} value
    BadHeader,             // {1} option, {2} value
    InsecureWarning,       // {1} option
    FixEncoding,           // {1} option
    FixAnyType,            // {1} option
    FixCacert,             // {1} option
    FixTimeout,            // {1} option
    FixMaxSize,            // {1} option
    SameNames,             // {1} count
    SendNeedsAria2,        //
    NeedsSend,             // {1} option
    FromPastEnd,           // {1} number, {2} count
    NotACount,             // {1} option
    NoAria2,               // {1} address, {2} why
    Aria2Unauthorized,     // {1} address
    NotAria2,              // {1} address, {2} what answered
    Aria2Error,            // {1} address, {2} aria2's message
    ConnectionBroke,       // {1} address, {2} why, {3} next entry number
    EntryRefused,          // {1} URL, {2} aria2's message
    SendStopped,           // {1} next entry number
    WaitStopped,           // {1} count
    WaitStoppedOne,        // one download
    WaitLost,              // {1} address, {2} why, {3} count
    WaitLostOne,           // {1} address, {2} why; one download
    DownloadFailed,        // {1} URL, {2} error code, {3} aria2's message
    DownloadSummary,       // {1} all, {2} complete, {3} failed
    DownloadSummaryOne,    // {2} complete, {3} failed; one download in all
    DownloadProgress,      // {1} ended, {2} all, {3} bytes, {4} size, {5} rate
    TokenFileUnreadable,   // {1} file, {2} system error
    TokenFileEmpty,        // {1} file
    ConfUnreadable,        // {1} file, {2} system error
    StatsSent,             // {1} count
    StatsHeld,             // {1} count
    AllLeftOut,            // {1} the filters that left every link out (the last)
};

// Japanese when UserLanguage() says so (KIRROW_LANG, LC_ALL, LC_MESSAGES, LANG).
bool JapaneseMessages();

// The message in the user's language with {1}, {2}, ... filled in.
std::string Text(Msg id, std::initializer_list<std::string_view> args = {});

// A message of the core (a dialog's check, the conversion and range errors)
// as kirrow-cli `command` says it.
std::string CoreText(std::string_view command, const Message& message);

}  // namespace kirrow::cli
