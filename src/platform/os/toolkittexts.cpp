/*
 * Makes QLocale's default pt_BR and installs Qt's own qtbase translation for it, parented to the
 * application object so that an installed translator lives as long as the application.
 */
#include "platform/os/toolkittexts.h"
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace orv {

QTranslator* loadToolkitTranslation()
{
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::Portuguese, QLocale::Brazil), "qtbase", "_",
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(t)) {
        delete t;
        return nullptr;
    }
    return t;
}

void useBrazilianPortuguese()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The returned translator is not kept here; the application object owns it.
    loadToolkitTranslation();
}

} // namespace orv
