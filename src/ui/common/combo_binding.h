#pragma once
// A QComboBox showing a logic-owned ChoiceBox: the items come from its model, the agent's choice
// goes to the box, and a selection made by the program shows in the widget.
class QComboBox;
class ChoiceBox;

void bindComboBox(QComboBox *combo, ChoiceBox &box);
