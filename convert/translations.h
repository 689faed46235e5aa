#pragma once

#include <QCoreApplication>
#include <QString>

// Gives one source file a translation context of its own, as
// Q_DECLARE_TR_FUNCTIONS does for a class: tr("...") in the file's functions
// then reads the message in `context`. lupdate is told to read this macro as
// Q_DECLARE_TR_FUNCTIONS (translations/CMakeLists.txt); it finds it only at
// file scope, after the includes, not inside a namespace that a header also
// opens, so it goes there.
#define KESTRAVO_TR_CONTEXT(context)                                                                   \
    [[maybe_unused]] static inline QString tr(const char *text, const char *disambiguation = nullptr, int n = -1) \
    {                                                                                                  \
        return QCoreApplication::translate(#context, text, disambiguation, n);                        \
    }

namespace kestravo {

// Installs the translation of the program's messages, and Qt's own for what
// Qt words (command line parsing, file errors), for the first of the user's
// languages that has one. English, the language of the sources, needs none:
// a user whose list puts English before Japanese gets English.
// Returns the language installed, or "" for English.
QString installTranslations(QCoreApplication &app);

} // namespace kestravo
