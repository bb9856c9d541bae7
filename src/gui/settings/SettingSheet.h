// The modal, tabbed settings sheet with its four pages ("Editor", "3D Object",
// "3D Environment", "POV Export"), OK and Cancel. A page is checked when the user leaves it
// and on OK; a refused value keeps that page open with the box focused.
#pragma once

#include "core/sheet/SheetValues.h"

#include <QDialog>
#include <array>

class SettingPage;
class Prompt;
class QTabWidget;

class CSettingSheet : public QDialog {
    Q_OBJECT
public:
    explicit CSettingSheet(Prompt& prompt, QWidget* parent = nullptr);

    // The page shown first when the sheet runs, 0 ... 3.
    void SetActivePage(int index);
    // The values the pages show; after OK, what the user chose. A page never shown keeps the
    // values it was given.
    SheetValues values;

    SettingPage* Page(int index) const { return m_pages.at(static_cast<std::size_t>(index)); }
    QTabWidget* Tabs() const { return m_tabs; }

    void accept() override;

protected:
    // The page on top takes its values when the sheet first shows, however it is run.
    void showEvent(QShowEvent* event) override;

private:
    void LoadShownPage();
    void PageChanged(int index);
    bool StorePage(int index);

    Prompt& m_prompt;
    QTabWidget* m_tabs;
    std::array<SettingPage*, 4> m_pages{};
    int m_current = 0;
};
