// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/TTreeHeaderAccessible.h"

#include "platform/widgets/TTreeView.h"

#include <QHeaderView>

TTreeHeaderAccessible::TTreeHeaderAccessible(TTreeView *tree, int column) : TTreeCellAccessible(tree), m_column(column)
{}

bool TTreeHeaderAccessible::isValid() const
{
    return m_tree && m_tree->model() && m_column < m_tree->model()->columnCount(m_tree->rootIndex());
}

QString TTreeHeaderAccessible::text(QAccessible::Text t) const
{
    if (!isValid() || m_tree->isHeaderHidden() || t != QAccessible::Name)
        return {};
    const QAbstractItemModel *model = m_tree->model();
    const QString name = model->headerData(m_column, Qt::Horizontal, Qt::AccessibleTextRole).toString();
    return name.isEmpty() ? model->headerData(m_column, Qt::Horizontal).toString() : name;
}

QRect TTreeHeaderAccessible::rect() const
{
    if (!isValid() || m_tree->isHeaderHidden())
        return {};
    const QHeaderView *header = m_tree->header();
    return QRect(header->mapToGlobal(QPoint(header->sectionPosition(m_column), 0)),
                 QSize(header->sectionSize(m_column), header->height()));
}

QAccessible::Role TTreeHeaderAccessible::role() const { return QAccessible::ColumnHeader; }

QAccessible::State TTreeHeaderAccessible::state() const
{
    QAccessible::State state;
    state.invisible = !isValid() || m_tree->isHeaderHidden();
    state.disabled = isValid() && !m_tree->header()->isEnabled();
    return state;
}
