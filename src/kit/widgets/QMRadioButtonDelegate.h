#pragma once

/** Told which of a group of exclusive choices was chosen; a tab bar implements it. */
class QMRadioButtonDelegate
{
public:
    virtual ~QMRadioButtonDelegate() = default;
    virtual void radioButtonSelected(int id) = 0;
};
