#pragma once

#include "kit/widgets/QMCheckbox.h"

/** The product's two-state switch ("Delay swap", "Legato"): the kit's checkbox as it is. */
class TessaroSwitch : public QMCheckbox
{
public:
    ~TessaroSwitch() override = default;
};
