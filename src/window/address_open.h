// Pages opened from their address ("アドレスから開く", Ctrl+L, a link dropped
// on the window): the settings they are fetched with, the fetch itself (on a
// worker), the name the document gets, what the base field shows, and the
// words of a failure (those of kirrow-cli, in the window's language). The
// window owns one and wires it to its menu, its drop and its settings.
#pragma once

#include <QString>

#include <string>
#include <string_view>

#include "dialogs/address_dialog.h"
#include "net/http.h"
#include "text/document_reader.h"

class QMimeData;
class QObject;

namespace kirrow::platform {
class IniFile;
}

namespace kirrow::app {

class JobControl;

class AddressOpen {
public:
    // Section "Address" of the ini file.
    void Load(const platform::IniFile& ini);
    void Save(platform::IniFile& ini) const;

    dialogs::FetchSettings settings;
    QString last_address;  // what the dialog shows next

    // A page fetched and read as a document file is read.
    struct Fetched {
        Document doc;
        std::string address;  // after redirects
    };
    // Fetches the page on the calling thread (a worker); a cancel of
    // `control` stops it with JobCancelled, its progress goes to `control`.
    // Throws net::FetchError when the page cannot be had or read.
    static Fetched Fetch(const QString& address, const dialogs::FetchSettings& settings, JobControl& control);

    // The document's name: the address's last path part without its query,
    // "index.html" for an address ending in "/", ".html" added to a part
    // without an extension.
    static QString DocumentName(const QString& address);
    // What the base field gets: the page's own address when it names one,
    // else the address after redirects (its folder when the listing would
    // read its last part as a folder: a query, or a part without a dot).
    static QString BaseField(const QString& address, const QString& own_address);
    // The box's text: the same words as kirrow-cli's.
    static QString FailureText(const net::FetchError& error);
    // The http(s) address a drag carries as text/uri-list; empty for none
    // (local files and other schemes are not addresses to open).
    static QString DraggedAddress(const QMimeData* mime);
    // Whether a drop on `target` is text for it (a pane or a field) rather
    // than a page for the window.
    static bool TakesText(const QObject* target);
};

}  // namespace kirrow::app
