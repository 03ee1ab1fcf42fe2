// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

#include <memory>

// The behaviours that the program relies on, whatever the user's style:
// Right on an expanded tree item moves to its first child, Left on a child to
// its parent, and Alt alone opens the menu bar. Tree branches are drawn with
// lines between the nodes and boxed expand/collapse buttons, which the
// Fusion style does not draw.
//
// Over the platform's own style by default, or over the style named (a key
// of QStyleFactory): "Windows" draws every part, the selection of a list or
// tree included, in the palette's colours.
class ApplicationStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit ApplicationStyle(const QString &baseStyle = {});
    ~ApplicationStyle() override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override;

private:
    std::unique_ptr<QStyle> m_treeLines;
};
