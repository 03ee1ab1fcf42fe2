// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/ApplicationStyle.h"

#include <QStyleFactory>

ApplicationStyle::ApplicationStyle(const QString &baseStyle)
    : QProxyStyle(baseStyle.isEmpty() ? nullptr : QStyleFactory::create(baseStyle)),
      m_treeLines(QStyleFactory::create(QStringLiteral("Windows")))
{}

ApplicationStyle::~ApplicationStyle() = default;

void ApplicationStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const
{
    if (element == PE_IndicatorBranch && m_treeLines)
        m_treeLines->drawPrimitive(element, option, painter, widget);
    else
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int ApplicationStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                QStyleHintReturn *returnData) const
{
    if (hint == SH_ItemView_ArrowKeysNavigateIntoChildren || hint == SH_MenuBar_AltKeyNavigation)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
