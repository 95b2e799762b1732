#include "platform/gui/qt/shared_standard_icons.h"

#include <QApplication>
#include <QIcon>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include <map>
#include <utility>

namespace {

class TSharedIconsStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        // The arrows point the other way for a language written from right to left: the one thing of the
        // option and the widget the icons depend on.
        const Qt::LayoutDirection direction = option   ? option->direction
                                              : widget ? widget->layoutDirection()
                                                       : QGuiApplication::layoutDirection();
        QIcon& icon = icons_[{standardIcon, direction}];
        if (icon.isNull())
            icon = QProxyStyle::standardIcon(standardIcon, option, widget);
        return icon;
    }

private:
    mutable std::map<std::pair<StandardPixmap, Qt::LayoutDirection>, QIcon> icons_;
};

} // namespace

void ShareStandardIcons()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
        dynamic_cast<TSharedIconsStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new TSharedIconsStyle(QApplication::style()->name()));
}
