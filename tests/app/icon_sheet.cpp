// Draws every tool icon at 16 and 24 px, enabled and disabled, into one PNG
// to look at: the own pictograms, and beside them the theme's where the
// given theme has one; SCALE enlarges the sheet pixel by pixel for a close look.
// Usage: icon_sheet OUT.png [THEME] [SCALE]
#include <QApplication>
#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "window/tool_icon.h"

using namespace kirrow::app;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: icon_sheet OUT.png [THEME] [SCALE]\n");
        return 2;
    }
    QString theme = argc > 2 && argv[2][0] ? QString::fromLocal8Bit(argv[2]) : QString();
    // The offscreen platform knows no icon folders of its own.
    if (!theme.isEmpty()) {
        QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
        QIcon::setThemeName(theme);
    }
    const QStringList names = OwnToolIconNames();
    const int row = 30, label = 90, cell = 34;
    const int columns = theme.isEmpty() ? 4 : 8;
    QImage sheet(label + columns * cell, 20 + row * names.size(), QImage::Format_ARGB32);
    sheet.fill(QColor("#efefef"));
    QPainter p(&sheet);
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    QStringList heads{"16", "16 off", "24", "24 off"};
    if (!theme.isEmpty())
        heads << "th 16"
              << "th off"
              << "th 24"
              << "th off";
    for (int c = 0; c < heads.size(); ++c) p.drawText(label + c * cell, 13, heads[c]);
    for (int r = 0; r < names.size(); ++r) {
        int y = 20 + r * row;
        QByteArray own = names[r].toLatin1();
        p.drawText(4, y + 18, names[r]);
        QList<QIcon> icons{OwnToolIcon(own.constData())};
        if (!theme.isEmpty()) {
            const char* name = ToolIconThemeName(own.constData());
            icons << (name && QIcon::hasThemeIcon(QLatin1String(name)) ? QIcon::fromTheme(QLatin1String(name))
                                                                       : QIcon());
        }
        int c = 0;
        for (const QIcon& icon : icons) {
            for (int size : {16, 24}) {
                for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                    if (!icon.isNull())
                        p.drawPixmap(label + c * cell, y + (24 - size) / 2 + 2, icon.pixmap(size, mode));
                    ++c;
                }
            }
        }
    }
    p.end();
    int scale = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
    if (scale > 1) sheet = sheet.scaled(sheet.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return sheet.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
