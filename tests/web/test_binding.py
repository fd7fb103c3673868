"""The page's binding of the form, called as the page calls it (pk_core.js in the page): the
settings go in as one object and are read by the desktop's rules; a call the form cannot take (a
setting, a field or a kind it does not know, settings that are no object of texts) throws an Error
that names it, never a default; and an answer carries what changed, nothing more. One browser
start for each table."""

import json

# A moment on the clock: Wednesday 19 June 2024, 14:05:09.
AFTERNOON = {"year": 2024, "month": 6, "day": 19, "dayOfWeek": 3, "hour": 14, "minute": 5, "second": 9}

# (name, the settings as JSON, what the form answers: the error, or the
# separator and the status bar's date and time at AFTERNOON).
START_ROWS = [
    ("dutch", json.dumps({"decimal": ",", "date": "dd-MM-yyyy", "time": "HH:mm:ss"}),
     {"separator": ",", "date": "19-06-2024", "time": "14:05:09"}),
    ("american", json.dumps({"decimal": ".", "date": "M/d/yy", "time": "h:mm:ss AP", "am": "AM", "pm": "PM"}),
     {"separator": ".", "date": "6/19/24", "time": "2:05:09 PM"}),
    # The Arabic separator cannot be typed: the point, as on the desktop without a C library's one.
    ("arabic_separator", json.dumps({"decimal": "\u066b"}), {"separator": ".", "date": "6/19/24", "time": "14:05:09"}),
    # A word between hour and minutes is no separator: the colon, by the desktop's rule.
    ("word_between_hour_and_minutes", json.dumps({"time": "HH 'h' mm 'min' ss 's'"}),
     {"separator": ".", "date": "6/19/24", "time": "14:05:09"}),
    # Texts with characters that must come through whole: a quote, a backslash, one outside the BMP.
    ("texts_with_marks", json.dumps({"time": "h:mm:ss AP", "am": "v\"m\\", "pm": "n\U0001F319m"}),
     {"separator": ".", "date": "6/19/24", "time": "2:05:09 n\U0001F319m"}),
    ("empty_object", "{}", {"separator": ".", "date": "6/19/24", "time": "14:05:09"}),
    ("unknown_setting", json.dumps({"decimal": ",", "timeSeparator": ":"}),
     {"error": 'Form: unknown setting "timeSeparator"'}),
    ("a_flag_for_a_text", '{"decimal": true}', {"error": 'Form: the setting "decimal" is no text'}),
    ("a_number_for_a_text", '{"am": 12}', {"error": 'Form: the setting "am" is no text'}),
    ("a_list", '[","]', {"error": "Form: the settings are no object"}),
    ("null", "null", {"error": "Form: the settings are no object"}),
    ("one_text", '"nl-NL"', {"error": "Form: the settings are no object"}),
    # Half of a pair of surrogates is no character.
    ("lone_low_surrogate", '{"am": "\\udf19"}', {"error": 'Form: the setting "am" is no text'}),
    ("lone_high_surrogate", '{"time": "h:mm:ss AP", "pm": "n\\ud83c"}', {"error": 'Form: the setting "pm" is no text'}),
]

# (name, the call on a form: its method and arguments, the error it throws).
REFUSED_ROWS = [
    ("field_edited_unknown_field", ["fieldEdited", "ELeesafstand", "12"], 'fieldEdited: unknown field "ELeesafstand"'),
    ("field_edited_empty_name", ["fieldEdited", "", "12"], 'fieldEdited: unknown field ""'),
    ("sign_toggled_unknown_field", ["signToggled", "eh", 0, 0], 'signToggled: unknown field "eh"'),
    ("sign_toggled_backwards", ["signToggled", "Eh", 2, 1], "signToggled: no selection from 2 to 1"),
    ("field_left_unknown_field", ["fieldLeft", "EAs"], 'fieldLeft: unknown field "EAs"'),
    ("kind_chosen_unknown_kind", ["kindChosen", "half"], 'kindChosen: unknown kind "half"'),
    ("kind_chosen_in_capitals", ["kindChosen", "Standard"], 'kindChosen: unknown kind "Standard"'),
]

CALLS = """
const [rows, refusedRows, moment, done] = arguments;
(async () => {
  const core = await (await import('./pk_core.js')).default();
  const started = {};
  for (const [name, settings] of rows) {
    try {
      const form = new core.Form(JSON.parse(settings));
      form.tick(moment);
      const view = form.view();
      started[name] = {separator: view.separator, date: view.date, time: view.time};
    } catch (e) {
      started[name] = e instanceof Error ? {error: e.message} : {thrown: String(e)};
    }
  }
  const form = new core.Form({});
  const refused = {};
  for (const [name, call] of refusedRows) {
    try {
      refused[name] = {answered: form[call[0]](...call.slice(1))};
    } catch (e) {
      refused[name] = e instanceof Error ? e.message : 'not an Error: ' + String(e);
    }
  }
  // The field named right still takes its text after the refusals.
  form.fieldEdited('Eh', '12');
  done({started, refused, edited: form.view().fields.Eh});
})().catch((e) => done({failed: String(e)}));
"""


def test_the_binding_reads_one_settings_object_and_refuses_what_it_does_not_know(page):
    answers = page.js_async(CALLS, [[name, text] for name, text, _ in START_ROWS],
                            [[name, call] for name, call, _ in REFUSED_ROWS], AFTERNOON)
    assert "failed" not in answers, answers.get("failed")
    wrong = {name: (answers["started"][name], expected) for name, _, expected in START_ROWS
             if answers["started"][name] != expected}
    wrong.update({name: (answers["refused"][name], error) for name, _, error in REFUSED_ROWS
                  if answers["refused"][name] != error})
    assert not wrong, "answered (got, expected): %r" % wrong
    assert answers["edited"] == "12"


# Stand-ins in an expected answer: the texts of the form's view after the events that differ from
# its view before the last one, the result as it is spoken, a text that is not empty.
CHANGED, SPOKEN, TEXT = "the view's that changed", "spoken", "a text"

# (name, the events: each a method of the form and its arguments, the last one's answer in full).
# Each row starts a new form with the Dutch settings at AFTERNOON, whose view the page shows.
ANSWER_ROWS = [
    ("an_edit_greys_the_result", [["fieldEdited", "Eh", "12"]], {"current": False}),
    ("a_second_edit_changes_nothing_shown", [["fieldEdited", "Eh", "12"], ["fieldEdited", "Eh", "14"]], {}),
    ("the_same_second_again", [["tick", AFTERNOON]], {}),
    ("the_next_second", [["tick", dict(AFTERNOON, second=10)]], {"time": "14:05:10"}),
    ("a_calculation", [["fieldEdited", "ESOD", "+2,00"], ["calculate"]],
     {"current": True, "results": CHANGED, "announcement": SPOKEN}),
    # Texts the page shows already are not sent again: Enter again answers the sentence alone, an
    # edit undone and calculated again that the result is current, another result only the
    # labels whose text changed.
    ("enter_again", [["fieldEdited", "ESOD", "+2,00"], ["calculate"], ["enter"]], {"announcement": SPOKEN}),
    ("an_edit_undone_and_calculated", [["fieldEdited", "ESOD", "+2,00"], ["calculate"], ["fieldEdited", "ESOD", "3"],
                                       ["fieldEdited", "ESOD", "+2,00"], ["calculate"]],
     {"current": True, "announcement": SPOKEN}),
    ("another_result", [["fieldEdited", "ESOD", "+2,00"], ["calculate"], ["fieldEdited", "ESOD", "3"], ["calculate"]],
     {"current": True, "results": CHANGED, "announcement": SPOKEN}),
    ("a_field_left_with_an_unusual_value", [["fieldEdited", "EAsOD", "200"], ["fieldLeft", "EAsOD"]],
     {"notes": {"EAsOD": "Ongebruikelijke as OD: verwacht 0 tot 180\u00b0."},
      "noteAnnouncement": "Ongebruikelijke as OD: verwacht 0 tot 180\u00b0."}),
    ("the_note_goes_with_an_edit", [["fieldEdited", "EAsOD", "200"], ["fieldLeft", "EAsOD"],
                                    ["fieldEdited", "EAsOD", "20"]], {"notes": {"EAsOD": ""}}),
    ("a_kind_chosen", [["kindChosen", "both"]],
     {"kind": "both", "results": CHANGED, "announcement": SPOKEN}),
    ("an_input_failure", [["fieldEdited", "ECOS", "x"], ["calculate"]],
     {"message": {"kind": "information", "title": "Information", "text": TEXT}}),
    ("the_focus_after_the_failure", [["fieldEdited", "ECOS", "x"], ["calculate"], ["messageClosed"]],
     {"focus": "ECOS"}),
    ("the_sign_key", [["fieldEdited", "ESOS", "2"], ["signToggled", "ESOS", 0, 1]],
     {"fieldsRewritten": True, "selection": [1, 2],
      "fields": {"ESOD": "0", "ECOD": "0", "EAsOD": "180", "EAOD": "0", "ESOS": "-2", "ECOS": "0", "EAsOS": "180",
                 "EAOS": "0", "Eh": "10"}}),
]

ANSWERS = """
const [rows, moment, done] = arguments;
(async () => {
  const core = await (await import('./pk_core.js')).default();
  const answered = {}, views = {}, before = {};
  const filled = (calls) => {
    const form = new core.Form({decimal: ',', date: 'dd-MM-yyyy', time: 'HH:mm:ss'});
    form.tick(moment);
    form.view();
    let answer = null;
    for (const [method, ...args] of calls) answer = form[method](...args);
    return [form, answer];
  };
  for (const [name, calls] of rows) {
    const [form, answer] = filled(calls);
    answered[name] = answer;
    views[name] = form.view();
    // The view as the page showed it before the last call.
    before[name] = filled(calls.slice(0, -1))[0].view();
  }
  done({answered, views, before, names: [core.fields(), core.results(), core.kinds()]});
})().catch((e) => done({failed: String(e)}));
"""


def test_an_answer_carries_what_changed_and_nothing_more(page):
    answers = page.js_async(ANSWERS, [[name, calls] for name, calls, _ in ANSWER_ROWS], AFTERNOON)
    assert "failed" not in answers, answers.get("failed")
    wrong = {}
    for name, _, expected in ANSWER_ROWS:
        got, view, before = answers["answered"][name], answers["views"][name], answers["before"][name]
        spoken = "Slab-off OD: %(LSlabOD)s \u0394 %(LBaseOD)s. Slab-off OS: %(LSlabOS)s \u0394 %(LBaseOS)s. " \
                 "Commentaar: %(LCommentaar)s" % view["results"]

        def fill(value, key):
            if isinstance(value, dict):
                return {k: fill(v, k) for k, v in value.items()}
            if value == CHANGED:
                return {k: v for k, v in view[key].items() if v != before[key][k]}
            if value == SPOKEN:
                return spoken
            if value == TEXT:
                return got.get("message", {}).get(key) or "(empty)"
            return value
        if got != fill(expected, None):
            wrong[name] = (got, fill(expected, None))
    assert not wrong, "answered (got, expected): %r" % wrong
    # A stronger sphere OD keeps the prism on OS, the bases and the comment: OS's prism alone is sent.
    assert list(answers["answered"]["another_result"]["results"]) == ["LSlabOS"]
    # The names the page takes from the core: the inputs' ids and the result labels in the
    # window's order, the kinds as a link names them.
    assert answers["names"] == [["ESOD", "ECOD", "EAsOD", "EAOD", "ESOS", "ECOS", "EAsOS", "EAOS", "Eh"],
                                ["LSlabOD", "LBaseOD", "LSlabOS", "LBaseOS", "LCommentaar"],
                                ["standard", "opposite", "both"]]
