#pragma once

#include <QListView>

namespace kestravo::window {

class ProgressModel;

// The progress list: one entry per picture of the run, the newest kept in view.
class ProgressList : public QListView
{
    Q_OBJECT

public:
    explicit ProgressList(QWidget *parent = nullptr);

    void clear();
    void append(const QString &entry);
    void markFailed(int row, const QString &reason);

    int count() const;
    QString entry(int row) const;
    ProgressModel *progressModel() const { return m_model; }

private:
    ProgressModel *m_model;
};

} // namespace kestravo::window
