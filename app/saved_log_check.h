#pragma once

class QString;
class TKilpalomake;
class TKisadata;

// The check of an EDI file that the save command has just written, as the contest robots check
// it. Its findings are listed in the findings window, where a double click on a finding of a
// QSO line selects that QSO's row in the main window's grid; the "virhe" findings, for which a
// robot refuses the log, are named in the message that ends the save. The file stays written
// either way: the operator decides. A file without findings closes the window of an earlier
// check. Throws tbl::EngineError when the file cannot be read back.
void checkSavedLog(TKilpalomake& window, TKisadata& data, const QString& path);
