// The edit boxes of a page or dialog, made from the core's rules: each named after its rule,
// filled from the values and read back with the rules' checks.
#pragma once

#include "core/platform/Prompt.h"
#include "core/sheet/SheetRules.h"
#include "gui/settings/SpinEdit.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

struct BoxRefusal {
    std::string message;
    SpinEdit* box;
};

// The framework's way with a refused box: the message, then the box focused and its text
// selected, so that typing replaces it.
void ShowRefusal(const BoxRefusal& refusal, Prompt& prompt);

template <class Values> class EditBoxes {
public:
    EditBoxes(std::span<const BoxRule<Values>> rules, QWidget* parent) : m_rules(rules) {
        for (const BoxRule<Values>& rule : rules) {
            auto* box = new SpinEdit(rule.spin, parent);
            box->setObjectName(QString::fromUtf8(rule.control.data(),
                                                 static_cast<qsizetype>(rule.control.size())));
            if (rule.kind == BoxKind::Text)
                box->SetMaxLength(static_cast<int>(rule.maxLength));
            m_boxes.push_back(box);
        }
    }

    SpinEdit* Box(std::string_view control) const {
        for (std::size_t i = 0; i < m_rules.size(); ++i)
            if (m_rules[i].control == control)
                return m_boxes[i];
        Q_ASSERT_X(false, "EditBoxes::Box", "the box must have a rule in the core's table");
        return nullptr;
    }

    void Load(const Values& values) const {
        for (std::size_t i = 0; i < m_rules.size(); ++i)
            m_boxes[i]->SetText(QString::fromStdString(BoxText(m_rules[i], values)));
    }

    // Every box in order; on the first refusal nothing is taken.
    std::optional<BoxRefusal> Take(Values& values) const {
        Values taken = values;
        for (std::size_t i = 0; i < m_rules.size(); ++i)
            if (auto problem = TakeBoxText(m_rules[i], m_boxes[i]->text().toStdString(), taken))
                return BoxRefusal{*problem, m_boxes[i]};
        values = std::move(taken);
        return std::nullopt;
    }

private:
    std::span<const BoxRule<Values>> m_rules;
    std::vector<SpinEdit*> m_boxes;
};
