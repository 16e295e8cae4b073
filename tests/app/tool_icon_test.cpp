// Tool icons: a theme icon where the desktop theme has the command's
// freedesktop name, the own pictogram otherwise; every pictogram readable at
// 16 and 24 px, no two alike, and greyed when its button is disabled.
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include "window/tool_icon.h"

using namespace kirrow::app;

namespace {

QImage Render(const QIcon& icon, int size, QIcon::Mode mode = QIcon::Normal) {
    return icon.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Share of the square the drawing covers.
double Coverage(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 64;
    }
    return double(inked) / (image.width() * image.height());
}

// The strongest colour among the drawn pixels (0 grey .. 255 pure colour).
int MaxSaturation(const QImage& image) {
    int most = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QRgb p = image.pixel(x, y);
            if (qAlpha(p) > 64) most = std::max(most, QColor(p).hsvSaturation());
        }
    }
    return most;
}

// Share of pixels that differ clearly between two drawings of one size.
double Difference(const QImage& a, const QImage& b) {
    int differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            differ += d > 64;
        }
    }
    return double(differ) / (a.width() * a.height());
}

// A theme folder holding only `names`, each a plain black square.
void WriteTheme(const QString& root, const QStringList& names) {
    QDir(root).mkpath(QStringLiteral("kirrowtest/scalable/actions"));
    QFile index(root + "/kirrowtest/index.theme");
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write(
        "[Icon Theme]\nName=kirrowtest\nDirectories=scalable/actions\n\n"
        "[scalable/actions]\nSize=16\nMinSize=8\nMaxSize=512\nType=Scalable\n");
    for (const QString& name : names) {
        QFile svg(root + "/kirrowtest/scalable/actions/" + name + ".svg");
        QVERIFY(svg.open(QIODevice::WriteOnly));
        svg.write(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
            "<rect width=\"16\" height=\"16\" fill=\"#000000\"/></svg>");
    }
}

bool IsBlackSquare(const QImage& image) { return Coverage(image) > 0.99 && qRed(image.pixel(8, 8)) < 16; }

}  // namespace

class ToolIconTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QIcon::setThemeName(QString()); }

    void OwnPictograms_data() {
        QTest::addColumn<QString>("own");
        QTest::addColumn<int>("size");
        for (const QString& own : OwnToolIconNames()) {
            for (int size : {16, 24}) QTest::addRow("%s %d", qPrintable(own), size) << own << size;
        }
    }
    // Drawn, not a blot, and greyed when disabled.
    void OwnPictograms() {
        QFETCH(QString, own);
        QFETCH(int, size);
        QIcon icon = OwnToolIcon(own.toLatin1().constData());
        QImage normal = Render(icon, size);
        QCOMPARE(normal.size(), QSize(size, size));
        QVERIFY2(Coverage(normal) > 0.08 && Coverage(normal) < 0.9,
                 qPrintable(QString::number(Coverage(normal))));
        QVERIFY(MaxSaturation(normal) > 100);
        QImage disabled = Render(icon, size, QIcon::Disabled);
        QVERIFY2(MaxSaturation(disabled) < 40, qPrintable(QString::number(MaxSaturation(disabled))));
        QVERIFY(Difference(normal, disabled) > 0.05);
    }

    // No two buttons look alike, the five job-file kinds and the two Iria
    // images included.
    void AllDistinct_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("16") << 16;
        QTest::newRow("24") << 24;
    }
    void AllDistinct() {
        QFETCH(int, size);
        const QStringList names = OwnToolIconNames();
        QCOMPARE(names.size(), 22);
        QList<QImage> images;
        for (const QString& n : names) images << Render(OwnToolIcon(n.toLatin1().constData()), size);
        for (int i = 0; i < names.size(); ++i) {
            for (int j = i + 1; j < names.size(); ++j) {
                QVERIFY2(Difference(images[i], images[j]) > 0.04, qPrintable(names[i] + " ~ " + names[j]));
            }
        }
    }

    // The theme's icon where the theme has the command's name; the own
    // pictogram for the rest, and for all without a theme.
    void ThemeWhereItHasOne_data() {
        QTest::addColumn<QString>("own");
        QTest::addColumn<bool>("themed");
        QTest::newRow("open: in the theme") << "open" << true;
        QTest::newRow("undo: in the theme") << "undo" << true;
        QTest::newRow("end: theme lacks application-exit") << "end" << false;
        QTest::newRow("tag: no freedesktop name") << "tag" << false;
        QTest::newRow("iria6: no freedesktop name") << "iria6" << false;
    }
    void ThemeWhereItHasOne() {
        QFETCH(QString, own);
        QFETCH(bool, themed);
        QTemporaryDir root;
        WriteTheme(root.path(), {"document-open", "edit-undo", "kirrow-unrelated"});
        QStringList paths = QIcon::themeSearchPaths();
        QIcon::setThemeSearchPaths({root.path()});
        QIcon::setThemeName(QStringLiteral("kirrowtest"));
        QByteArray name = own.toLatin1();
        QImage with_theme = Render(ToolIcon(name.constData()), 16);
        QIcon::setThemeName(QString());
        QImage without = Render(ToolIcon(name.constData()), 16);
        QIcon::setThemeSearchPaths(paths);
        QCOMPARE(IsBlackSquare(with_theme), themed);
        QCOMPARE(Difference(without, Render(OwnToolIcon(name.constData()), 16)), 0.0);
    }
};

QTEST_MAIN(ToolIconTest)
#include "tool_icon_test.moc"
