// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/accessibility/TTreeCellAccessible.h"

// A cell of the tree's header as screen readers see it. While the header is
// hidden it is neither shown nor named, and screen readers pass over it.
class TTreeHeaderAccessible : public TTreeCellAccessible
{
public:
    TTreeHeaderAccessible(TTreeView *tree, int column);

    int Column() const { return m_column; }

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    int m_column;
};
