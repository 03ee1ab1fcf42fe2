// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/accessibility/ToolkitAttribute.h"

#include <QAccessibleInterface>
#include <QHash>
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#define KWENTRA_SELECTION_INTERFACE 1
#endif

class TTreeView;

// The tree as screen readers see it: Qt's own accessible tree, but with its
// selection counted in the tree's visible rows, and a hidden header that
// describes no column. Qt counts a selected item's row among its parent's
// children as if it were a row of the tree, so the section selected below a
// chapter is reported as an item near the top, and a screen reader that asks
// the tree which item is selected when the focus comes back to it names the
// wrong section. Its items are TTreeItemAccessible, which screen readers may
// cache and which report their level where Qt can (from 6.8).
class TTreeViewAccessible
    : public QAccessibleInterface
    , public QAccessibleTableInterface
#ifdef KWENTRA_SELECTION_INTERFACE
    , public QAccessibleSelectionInterface
#endif
#ifdef KWENTRA_ATTRIBUTES_INTERFACE
    , public ToolkitAttribute::Interface
#endif
{
public:
    // For QAccessible::installFactory.
    static QAccessibleInterface *Factory(const QString &className, QObject *object);

    ~TTreeViewAccessible() override;

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QColor foregroundColor() const override;
    QColor backgroundColor() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;
    void virtual_hook(int id, void *data) override;

    // The table: Qt's, but for the selection.
    QAccessibleInterface *caption() const override;
    QAccessibleInterface *summary() const override;
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

#ifdef KWENTRA_SELECTION_INTERFACE
    int selectedItemCount() const override;
    QList<QAccessibleInterface *> selectedItems() const override;
    bool isSelected(QAccessibleInterface *childItem) const override;
    bool select(QAccessibleInterface *childItem) override;
    bool unselect(QAccessibleInterface *childItem) override;
    bool selectAll() override;
    bool clear() override;
#endif

private:
    TTreeViewAccessible(TTreeView *tree, QAccessibleInterface *qt);
    QAccessibleTableInterface *table() const { return m_qt->tableInterface(); }
    // The item that stands for Qt's, made when first asked for.
    QAccessibleInterface *item(QAccessibleInterface *qt) const;
    void dropItems(bool all);

    TTreeView *m_tree;
    QAccessibleInterface *m_qt;                              // Qt's own, which this one stands in for
    mutable QHash<QAccessible::Id, QAccessible::Id> m_items; // Qt's item -> the one standing for it
};
