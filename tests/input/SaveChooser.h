#pragma once
// The save chooser on the screen, answered as a user answers it: a path
// typed into its name field and a real Return.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "framework/gui/FileChooser.h"
#include "framework/gui/TestHooks.h"

namespace tvtest {

// What the save chooser on the screen did with a name typed into it.
struct TypedInChooser {
    bool shown = false;
    QStringList itsOwnQuestions;   // what the chooser itself asked (answered No)
};

// The next save chooser opens on the screen; the path is typed into its name
// field in one go (keys one by one open the completion list at every
// folder), then a real Return. A question of the chooser's own is answered
// No and the chooser cancelled.
inline void typeInSaveChooser(const QString& path, TypedInChooser& seen) {
    fw::TestHooks::letFileDialogOpen();
    QTimer::singleShot(0, [&seen, path] {
        auto* dialog = qobject_cast<fw::FileChooser*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.shown = true;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
            dialog->reject();
            return;
        }
        // The chooser's own question runs a loop of its own inside the Return.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&seen] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen.itsOwnQuestions << box->text();
                if (QAbstractButton* no = box->button(QMessageBox::No))
                    no->click();
                else
                    box->reject();
            }
        });
        poll.start();
        name->setFocus();
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
        poll.stop();
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace tvtest
