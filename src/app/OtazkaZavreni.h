#pragma once

class QWidget;

// The question when the window is about to close with changes that are
// neither saved as a table nor exported.
class OtazkaZavreni
{
public:
    enum class Volba { Ulozit, Zahodit, Zpet };
    // Enter, Esc and closing the box go back, the safe answer.
    static Volba Zeptej(QWidget *vlastnik);
};
