#include "platform/gui/services/toolkit_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

// The translation in force; it lives until the next language replaces it.
std::unique_ptr<QTranslator> toolkitTranslation;

} // namespace

bool SetToolkitLanguage(const std::string& locale)
{
    if (toolkitTranslation) {
        QCoreApplication::removeTranslator(toolkitTranslation.get());
        toolkitTranslation.reset();
    }
    if (locale.empty())
        return false;
    auto translation = std::make_unique<QTranslator>();
    // The catalogue of the toolkit's base module holds the texts of its dialogs and standard buttons.
    if (!translation->load(QLocale(QString::fromStdString(locale)), "qtbase", "_",
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translation.get()))
        return false;
    toolkitTranslation = std::move(translation);
    return true;
}
