/*
 * Keeps the settings for opening web addresses in the ini file, downloads a page as a document and
 * answers questions about addresses and drop targets. Fetch works from the settings passed to it
 * and links the job's cancel and progress to the transfer. Failures other than a cancel leave it
 * as FetchError, which FailureText turns into words in the window's language.
 */
#include "window/address_open.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>

#include <stop_token>

#include "kirrow_version.h"
#include "language/translations.h"
#include "net/fault_text.h"
#include "net/page.h"
#include "rules/ini_file.h"
#include "rules/background_job.h"

namespace kirrow::app {

namespace {

constexpr std::string_view kSection = "Address";

bool HasDot(const QString& part) { return part.contains(u'.'); }

}  // namespace

void AddressOpen::Load(const platform::IniFile& ini) {
    dialogs::FetchSettings fallback;
    settings.user_agent = ini.ReadString(kSection, "UserAgent", QString());
    settings.timeout = ini.ReadInteger(kSection, "Timeout", fallback.timeout);
    settings.max_size = ini.ReadInteger(kSection, "MaxSize", fallback.max_size);
    settings.cookies_file = ini.ReadString(kSection, "Cookies", QString());
    // A value out of range is replaced by the default, not moved to the nearest limit: both 0 and
    // 5000 give fallback.timeout.
    if (settings.timeout < 1 || settings.timeout > 3600) settings.timeout = fallback.timeout;
    if (settings.max_size < 1 || settings.max_size > 4096) settings.max_size = fallback.max_size;
}

void AddressOpen::Save(platform::IniFile& ini) const {
    ini.WriteString(kSection, "UserAgent", settings.user_agent);
    ini.WriteInteger(kSection, "Timeout", settings.timeout);
    ini.WriteInteger(kSection, "MaxSize", settings.max_size);
    ini.WriteString(kSection, "Cookies", settings.cookies_file);
}

AddressOpen::Fetched AddressOpen::Fetch(const QString& address, const dialogs::FetchSettings& settings,
                                        JobControl& control) {
    net::Request request;
    request.url = address.toStdString();
    request.user_agent = settings.user_agent.isEmpty() ? std::string("Kirrow/" KIRROW_VERSION)
                                                       : settings.user_agent.toStdString();
    request.timeout = std::chrono::seconds(settings.timeout);
    // Mebibytes to bytes. The cast comes first because the largest setting, 4096, gives 2^32, too
    // much for 32 bits.
    request.max_size = static_cast<std::uint64_t>(settings.max_size) << 20;
    request.cookie_file = settings.cookies_file.toStdString();
    // The transfer polls the stop at least four times a second.
    std::stop_source stop;
    request.stop = stop.get_token();
    request.on_progress = [&](const net::Progress& p) {
        // The job's cancel reaches the transfer only through this callback; FetchPage then ends
        // with the Cancelled fault, caught below.
        if (control.Cancelled()) stop.request_stop();
        // Without a total, the bar shows received / (received + 1 MiB): half at 1 MiB, three
        // quarters at 3 MiB, never full.
        if (p.total > 0) {
            control.Progress(p.received, p.total);
        } else {
            // Of an unknown size: a bar that fills ever more slowly.
            control.Progress(p.received, p.received + (1u << 20));
        }
    };
    try {
        net::Page page = net::FetchPage(request);
        Fetched f;
        // Taken before page is moved from in the next statement.
        f.address = page.url;
        net::PageText text = net::ReadPage(std::move(page));
        f.doc = PageDocument(std::move(text.text), text.cp);
        return f;
    } catch (const net::FetchError& e) {
        // A cancel must surface as JobCancelled, or it would be reported like a failed download.
        if (e.fault() == net::Fault::Cancelled) throw JobCancelled();
        throw;
    }
}

QString AddressOpen::DocumentName(const QString& address) {
    const QUrl url(address);
    QString path = url.path(QUrl::FullyDecoded);
    if (path.isEmpty() || path.endsWith(u'/')) return QStringLiteral("index.html");
    // The query is not part of the path, so /docs/view?id=3.4 gives view.html. The path is already
    // decoded, so an escaped slash separates too.
    QString part = path.mid(path.lastIndexOf(u'/') + 1);
    if (!HasDot(part)) part += QStringLiteral(".html");
    return part;
}

QString AddressOpen::BaseField(const QString& address, const QString& own_address) {
    if (!own_address.isEmpty()) return own_address;
    // Without a "#", indexOf gives -1 and left returns the whole address.
    const QString full = address.left(address.indexOf(u'#'));
    const QUrl url(full);
    const QString path = url.path();
    // /docs/ and /docs/a.html are kept as they are; /docs/a, or an address with a query, is
    // replaced by its PageFolder.
    const bool reads_as_page =
        !url.hasQuery() && (path.endsWith(u'/') || HasDot(path.mid(path.lastIndexOf(u'/'))));
    return reads_as_page ? full : QString::fromStdString(net::PageFolder(address.toStdString()));
}

QString AddressOpen::FailureText(const net::FetchError& error) {
    return QString::fromStdString(net::FaultText(error, language::WindowLanguage()));
}

QString AddressOpen::DraggedAddress(const QMimeData* mime) {
    if (!mime || !mime->hasUrls()) return {};
    for (const QUrl& url : mime->urls()) {
        const QString text = url.toString(QUrl::FullyEncoded);
        if (net::IsWebAddress(text.toStdString())) return text;
    }
    return {};
}

bool AddressOpen::TakesText(const QObject* target) {
    // Starts at the target and climbs, because a drop may land on an inner widget, such as a text
    // edit's viewport.
    for (const QObject* o = target; o; o = o->parent()) {
        if (qobject_cast<const QLineEdit*>(o) || qobject_cast<const QPlainTextEdit*>(o) ||
            qobject_cast<const QAbstractSpinBox*>(o))
            return true;
        // The window itself has been tested by now; going on would let the parents of a dialog
        // decide.
        if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow()) break;
    }
    return false;
}

}  // namespace kirrow::app
