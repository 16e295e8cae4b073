// The listing's filters beyond the extension boxes: exclusion words, a
// pattern URLs must match, a pattern that leaves URLs out, and the base's
// host only. One row, shown from the options menu; the window keeps its
// fields across runs in the settings.
#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace kirrow::app {

class LinkFilterPanel : public QWidget {
    Q_OBJECT

public:
    explicit LinkFilterPanel(QWidget* parent = nullptr);

    QString ExcludeWords() const;
    QString MatchPattern() const;
    QString SkipPattern() const;
    bool SameHost() const;
    void SetFilters(const QString& exclude, const QString& match, const QString& skip, bool same_host);

signals:
    // Any of the filters changed.
    void changed();

private:
    QLineEdit* exclude_;
    QLineEdit* match_;
    QLineEdit* skip_;
    QCheckBox* same_host_;
};

}  // namespace kirrow::app
