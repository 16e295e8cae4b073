// Named controls, as the window and the dialogs make them: each carries its
// form name as its object name. And the plain boxes the dialogs group them in.
#pragma once

#include <QLayout>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kirrow::dialogs {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text);
QLineEdit* MakeEdit(QWidget* parent, const char* name);
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text);
// No default button: Enter in a field presses none of them.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text);

// A plain box in `parent` laid out by a `Layout` without margins; the box
// is the layout's parentWidget().
template <typename Layout>
Layout* MakeBox(QWidget* parent) {
    auto* layout = new Layout(new QWidget(parent));
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

}  // namespace kirrow::dialogs
