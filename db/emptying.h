#pragma once

class TKisadata;

// Empties the logbook for a fresh start: every contest with its QSO rows, every equipment
// configuration and the station record. Leaves the configuration "Perus" and a new station
// record in insert state for the settings window. The map squares and municipalities stay.
// All or nothing: an error of the tables leaves every table as it was.
void emptyDatabase(TKisadata& data);
