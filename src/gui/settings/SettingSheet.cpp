/*
 * Runs the settings pages over one shared set of values. A page takes its values when it is first
 * shown and writes them back when the user leaves it or presses OK. m_current names the page last
 * accepted as shown; it can differ from the tab widget's index while PageChanged decides.
 */
#include "gui/settings/SettingSheet.h"

#include "gui/settings/EditorSettingPage.h"
#include "gui/settings/ObjectPage.h"
#include "gui/settings/PovExpPage.h"
#include "gui/settings/PreviewPage.h"

#include <QDialogButtonBox>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

CSettingSheet::CSettingSheet(Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_prompt(prompt), m_tabs(new QTabWidget(this)) {
    setWindowTitle("Settings...");
    // The order fixes the page indices; addTab then makes the tab widget the owner of each page.
    m_pages = {new CEditorSettingPage, new CObjectPage, new CPreviewPage, new CPovExpPage};
    for (SettingPage* page : m_pages)
        m_tabs->addTab(page, page->windowTitle());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSettingSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSettingSheet::reject);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CSettingSheet::PageChanged);
}

void CSettingSheet::SetActivePage(int index) {
    // With the signal blocked PageChanged does not run, so nothing is stored and m_current must be
    // set by hand.
    const QSignalBlocker quiet(m_tabs);
    m_tabs->setCurrentIndex(index);
    m_current = index;
}

void CSettingSheet::showEvent(QShowEvent* event) {
    LoadShownPage();
    QDialog::showEvent(event);
}

void CSettingSheet::LoadShownPage() {
    SettingPage* page = Page(m_current);
    // Loads once only, so a page returned to keeps its controls as the user left them.
    if (!page->Loaded())
        page->Load(values);
}

// The tab has already changed when Qt tells; a page that refuses a value is brought back
// before anything is painted.
void CSettingSheet::PageChanged(int index) {
    if (index == m_current)
        return;
    // Going from page 1 to page 2 with a bad box on page 1 sets the tab back to 1, and m_current
    // never moves.
    if (!StorePage(m_current)) {
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(m_current);
        return;
    }
    m_current = index;
    LoadShownPage();
}

bool CSettingSheet::StorePage(int index) {
    SettingPage* page = Page(index);
    // The controls of an unloaded page do not hold the sheet's values yet, and storing them would
    // overwrite those.
    if (!page->Loaded())
        return true;
    if (const auto refusal = page->Store(values)) {
        ShowRefusal(*refusal, m_prompt);
        return false;
    }
    return true;
}

void CSettingSheet::accept() {
    // Checking the current page is enough, since the others were stored when the user left them.
    if (StorePage(m_current))
        QDialog::accept();
}
