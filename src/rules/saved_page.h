// Finding the saved file of a copied page address in the automatic-run
// folder: the name and extension taken from the address, the candidate
// file names, and the rule that keeps every candidate inside the folder.
#pragma once

#include <QString>
#include <QStringList>

#include <string_view>

#include "text/code_page.h"

namespace kirrow::app {

struct SavedPageName {
    QString name;  // N: the last piece without its extension, or with "_" for "."
    QString ext;   // E: the extension with its dot, or empty
};

// N and E of an address: its last "/" piece, percent-decoded. A piece that is
// the host (scheme and host only) has no extension. Throws ConvertError on an
// invalid percent escape.
SavedPageName SavedPageNameOf(std::string_view address, CodePage cp);

// Every "." replaced by "_".
QString DotsToUnderscores(const QString& text);

// The candidate file names for N and E, in the order they are tried.
QStringList SavedPageCandidates(const QString& name, const QString& ext);

// A candidate is taken only when it is a plain file name: not empty, not "."
// or "..", no "/", "\" or NUL. A decoded address can hold "%2F" or "..".
bool IsPlainFileName(const QString& name);

// The first candidate that exists as a file in `folder`, as folder + name;
// empty when none does (or the folder is empty).
QString FindSavedPage(const QString& folder, const QString& name, const QString& ext);

}  // namespace kirrow::app
