// A sunken, black-framed box filled with one colour, and the standard colour dialog that
// changes it.
#pragma once

#include <QFrame>
#include <cstdint>
#include <optional>

class ColourSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent = nullptr);

    // A colour reference, 0x00BBGGRR.
    std::uint32_t Colour() const { return m_colour; }
    void SetColour(std::uint32_t colour);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t m_colour = 0;
};

// The colour dialog with custom colours shown and `colour` chosen; the new colour on OK.
std::optional<std::uint32_t> ChooseColour(QWidget* parent, std::uint32_t colour);
