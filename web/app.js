// The page's binding of the calculator: it passes the page's events to the form in the
// WebAssembly core (pk_core.wasm, the desktop program's own form and calculation) and shows what
// the form answers. No rule of the window is decided here. Nothing typed leaves the page.
// The core is imported when the page starts, not before: the fields, buttons and menus take keys
// without waiting for its script.

const $ = (id) => document.getElementById(id);

let core = null;       // the WebAssembly module
let theForm = null;    // its Form, once started
let texts = {};        // the maker's data and the page's messages, from the core
let separator = null;  // the decimal separator the fields take, once the form has started
// The names the core gives, once it is there: the fields (the inputs' ids) and the result
// labels in the window's order, and the kinds in the order of RB1, RB2, RB3. Before, the page
// finds its fields by their class: nothing that takes keys waits for the core.
let fieldNames = [];
let resultNames = [];
let kindNames = [];
// What the page shows of the form that an answer may leave out: whether the result is current,
// and the note of each field.
let current = true;
const notes = {};
// The form's events that came before the core was ready (the fields are the page's own, and
// take keys at once), in their order: given to the form once it has started.
let pending = [];

// -- a prescription in the address -----------------------------------------------------------

/** The text after '#' in the page's address, a prescription from the practice software (see
    form/Link.h), taken out of the address at once: it is health data, and must not stay in the
    address bar, the history or a bookmark. Null when there is none. */
function takeLink() {
  const text = location.hash.slice(1);
  if (location.hash === '' && !location.href.endsWith('#')) return null;
  history.replaceState(history.state, '', location.pathname + location.search);
  return text === '' ? null : text;
}

const linkAtStart = takeLink();
// A later one: the practice software opening the page again in its tab.
window.addEventListener('hashchange', () => {
  const link = takeLink();
  if (link !== null) send(() => form.linkOpened(link));
});

// -- the browser's regional settings ---------------------------------------------------------

/** The browser language's settings, in the shape the form reads: the decimal separator, the
    short date and the long time pattern in Qt's letters (the form reads the time pattern by the
    desktop's rules), and the texts of the 12-hour clock. */
function regionalSettings(language) {
  const latin = (options) => new Intl.DateTimeFormat(language, {...options, numberingSystem: 'latn'});
  const decimal = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === 'decimal');
  // Marks that only steer the writing direction are no part of a pattern's separators.
  const plain = (text) => text.replace(/[\u200e\u200f\u061c]/g, '');
  const quoted = (text) => (/[A-Za-z']/.test(text) ? "'" + text.replace(/'/g, "''") + "'" : text);
  // A day, month and hour below ten show whether they get a leading zero.
  const sample = new Date(2024, 5, 9, 9, 5, 9);
  const pattern = (format, letters) => {
    let out = '';
    for (const part of format.formatToParts(sample)) {
      if (part.type === 'literal') out += quoted(plain(part.value));
      else if (letters[part.type]) out += letters[part.type](part.value);
    }
    return out;
  };
  const date = pattern(latin({dateStyle: 'short'}), {
    day: (v) => (v.length > 1 ? 'dd' : 'd'),
    month: (v) => (v.length > 1 ? 'MM' : 'M'),
    year: (v) => (v.length > 2 ? 'yyyy' : 'yy'),
  });
  const clock = latin({timeStyle: 'medium'});
  const twelve = clock.resolvedOptions().hour12 === true;
  const hour = twelve ? 'h' : 'H';
  const time = pattern(clock, {
    hour: (v) => (v.length > 1 ? hour + hour : hour),
    minute: () => 'mm',
    second: () => 'ss',
    dayPeriod: () => 'AP',
  });
  const period = (at) => (clock.formatToParts(at).find((p) => p.type === 'dayPeriod') || {value: ''}).value;
  const settings = {decimal: decimal ? decimal.value : '.', date, time};
  if (twelve) Object.assign(settings, {am: period(sample), pm: period(new Date(2024, 5, 9, 14, 5, 9))});
  return settings;
}

// -- the core ---------------------------------------------------------------------------------

function now() {
  const d = new Date();
  const day = d.getDay();
  return {year: d.getFullYear(), month: d.getMonth() + 1, day: d.getDate(), dayOfWeek: day === 0 ? 7 : day,
    hour: d.getHours(), minute: d.getMinutes(), second: d.getSeconds()};
}

// The form's events, for the listeners set up before the core is there (they run once it is).
const form = {
  fieldEdited: (name, text) => theForm.fieldEdited(name, text),
  fieldLeft: (name) => theForm.fieldLeft(name),
  enter: () => theForm.enter(),
  kindChosen: (kind) => theForm.kindChosen(kind),
  calculate: () => theForm.calculate(),
  clear: () => theForm.clear(),
  signToggled: (name, start, end) => theForm.signToggled(name, start, end),
  beforePrinting: () => theForm.beforePrinting(),
  copyAdvice: () => theForm.copyAdvice(),
  messageClosed: () => theForm.messageClosed(),
  linkOpened: (link) => theForm.linkOpened(link),
  textHandedOver: (text) => theForm.textHandedOver(text),
  handOverKind: (text) => core.handOverKind(text),
  tick: () => theForm.tick(now()),
};

/** Passes one event to the form and shows its answer; before the form has started, it waits
    in `pending`. `event` reads nothing of the page when it runs: what it passes is taken now. */
function send(event) {
  if (pending === null) return show(event());
  pending.push(event);
  return Promise.resolve();
}

/** The separator the keypad's decimal key types: the form's, or before it has started the same
    rule on the browser language's own (a comma or a point; any other gives the point). */
function keypadSeparator() {
  if (separator !== null) return separator;
  const own = (1.5).toLocaleString(navigator.language || 'nl-NL').charAt(1);
  return own === ',' ? ',' : '.';
}

// -- showing the form's answers ---------------------------------------------------------------

/** Shows what an answer (or the whole view) says changed of the window; what it leaves out
    stays as it is. */
function showView(answer) {
  if (answer.results) {
    for (const name of resultNames) if (name in answer.results) $(name).textContent = answer.results[name];
  }
  if (answer.current !== undefined) {
    current = answer.current;
    for (const name of resultNames) $(name).classList.toggle('stale', !current);
    $('ResultArea').dataset.current = String(current);
  }
  if (answer.fieldsRewritten) for (const name of fieldNames) $(name).value = answer.fields[name];
  if (answer.kind !== undefined) $('RB' + (kindNames.indexOf(answer.kind) + 1)).checked = true;
  if (answer.date !== undefined) $('StatusPanel1').textContent = answer.date;
  if (answer.time !== undefined) $('StatusPanel2').textContent = answer.time;
  if (!answer.notes) return;
  // The notes on values that no prescription has, in the fields' order; a flagged field is marked.
  const lines = [];
  for (const name of fieldNames) {
    if (answer.notes[name] !== undefined) {
      notes[name] = answer.notes[name];
      $(name).classList.toggle('flagged', notes[name] !== '');
    }
    if (notes[name]) {
      const line = document.createElement('p');
      line.textContent = notes[name];
      lines.push(line);
    }
  }
  $('LNotes').replaceChildren(...lines);
}

/** Shows one answer of the form: the view, then the message (and the answer to its closing),
    the focus, the announcement and the printing, in that order. */
async function show(answer) {
  if (!answer) return;
  showView(answer);
  const calculated = answer.announcement !== undefined && current;
  // A calculation, or fields the form wrote (a link), start afresh: a tap selects again.
  if (calculated || answer.fieldsRewritten) typedIn.clear();
  if (calculated) keepAnswerInSight();
  if (answer.afterShown) answer.afterShown();
  if (answer.message) {
    await message(answer.message.title, answer.message.text, answer.message.kind === 'error');
    await show(form.messageClosed());
  }
  if (answer.focus) {
    const field = $(answer.focus);
    field.focus();
    field.select();
  }
  if (answer.announcement) announce(answer.announcement);
  if (answer.noteAnnouncement) announce(answer.noteAnnouncement, 'NoteSpoken');
  if (answer.print) window.print();
  if (answer.clipboard !== undefined) await toClipboard(answer.clipboard);
}

/** TEXT on the system's clipboard: through the Clipboard API where the browser offers it (a page
    served over https or from this computer, after a key or a click), else by the older copy
    command on a text the page selects for the moment. */
async function toClipboard(text) {
  try {
    await navigator.clipboard.writeText(text);
    return;
  } catch (e) {
    // (no Clipboard API here, or it was refused)
  }
  const before = document.activeElement;
  const holder = document.createElement('textarea');
  holder.value = text;
  holder.setAttribute('aria-hidden', 'true');
  holder.className = 'spoken';
  document.body.append(holder);
  holder.select();
  document.execCommand('copy');
  holder.remove();
  if (before && before.focus) before.focus();
}

// -- the answer in sight ------------------------------------------------------------------------

/** The part of the layout viewport the user sees, in its coordinates: the visual viewport, which
    an on-screen keyboard or a zoom makes smaller than the window. */
function seenBand() {
  const seen = window.visualViewport;
  if (!seen) return {top: 0, bottom: window.innerHeight};
  return {top: seen.offsetTop, bottom: seen.offsetTop + seen.height};
}

/** The box around the shown elements of IDS, or null when none shows. */
function boxAround(ids) {
  let box = null;
  for (const id of ids) {
    for (const r of $(id).getClientRects()) {
      if (r.width === 0 && r.height === 0) continue;
      box = box ? {top: Math.min(box.top, r.top), bottom: Math.max(box.bottom, r.bottom)} : {top: r.top, bottom: r.bottom};
    }
  }
  return box;
}

const ANSWER = ['Label16', 'Label17', 'LSlabOD', 'LBaseOD', 'Label18', 'LSlabOS', 'LBaseOS', 'Label21', 'LCommentaar'];
const MARGIN = 8;

/** After a calculation the whole answer (both prisms with their bases, the comment) is scrolled
    into the part of the screen the user sees: on a phone or a tablet it stands below the fields,
    and the on-screen keyboard covers half the screen. The notes that came with it are brought
    into sight too where they fit beside it; where not, the answer comes first. Nothing moves when
    all is in sight already. */
function keepAnswerInSight() {
  const answer = boxAround(ANSWER);
  if (!answer) return;
  const notes = $('LNotes').childElementCount > 0 ? boxAround(['LNotes']) : null;
  const band = seenBand();
  const room = band.bottom - band.top - 2 * MARGIN;
  const wanted = notes && Math.max(answer.bottom, notes.bottom) - Math.min(answer.top, notes.top) <= room
    ? {top: Math.min(answer.top, notes.top), bottom: Math.max(answer.bottom, notes.bottom)} : answer;
  let by = 0;
  if (wanted.bottom > band.bottom - MARGIN) by = wanted.bottom - (band.bottom - MARGIN);
  if (wanted.top - by < band.top + MARGIN) by = wanted.top - (band.top + MARGIN);
  if (by !== 0) window.scrollBy(0, by);
}

const announcements = {};

/** Says SENTENCE through the polite live region REGION: the advice, or the notes that came. */
function announce(sentence, regionId = 'Advice') {
  // The same sentence twice is still news: the region is emptied first, and every other
  // announcement ends in a no-break space, which is not spoken: a screen reader (Orca) leaves
  // out a live region's text that is the same as the one it spoke last.
  const region = $(regionId);
  region.textContent = '';
  announcements[regionId] = (announcements[regionId] || 0) + 1;
  const text = announcements[regionId] % 2 === 0 ? sentence + '\u00a0' : sentence;
  setTimeout(() => { region.textContent = text; }, 50);
}

// -- dialogs ----------------------------------------------------------------------------------

// What an open dialog does once it is closed (the focus back where it was), by its id. The page's
// own closings (OK, Enter, Escape) run it at once, in the task of the key or the click: the close
// event comes in a task of its own, which a busy browser runs after keys and clicks that came
// later, and would take the focus from where the user went since. The close event runs it only
// where the browser closed the dialog itself.
const whenClosed = {};

/** Closes the dialog ID, if it is open, and does what its closing does. */
function closeDialog(id) {
  if (!$(id).open) return;
  $(id).close();
  dialogClosed(id);
}

function dialogClosed(id) {
  const done = whenClosed[id];
  delete whenClosed[id];
  if (done) done();
}

/** A message box of the page: TITLE, TEXT and "OK". Resolves when the user has closed it; the
    focus then goes back where it was. */
function message(title, text, isError = false) {
  const box = $('Message');
  $('MessageTitle').textContent = title;
  $('MessageText').textContent = text;
  box.classList.toggle('error', isError);
  const before = document.activeElement;
  return new Promise((resolve) => {
    whenClosed.Message = () => {
      if (before && before.focus) before.focus();
      resolve();
    };
    box.showModal();
    $('MessageOK').focus();
  });
}

function centreOverCalculator(dialog) {
  // Integer halving of the outer sizes, as the desktop centres its information window; on a
  // small screen (the calculator longer than it) the window stays within the screen.
  const main = $('FMain').getBoundingClientRect();
  const width = dialog.offsetWidth;
  const height = dialog.offsetHeight;
  const within = (at, size, room) => Math.max(0, Math.min(at, room - size));
  const screen = document.documentElement;
  dialog.style.left = within(Math.trunc((main.width - width) / 2) + Math.round(main.left), width,
    screen.clientWidth) + 'px';
  dialog.style.top = within(Math.trunc((main.height - height) / 2) + Math.round(main.top), height,
    window.innerHeight) + 'px';
}

function showInformationWindow() {
  const about = $('FAbout');
  if (about.open) return;
  const before = document.activeElement;
  whenClosed.FAbout = () => {
    const back = before && before !== document.body && document.contains(before) ? before : $('RB1');
    back.focus();
  };
  about.showModal();
  centreOverCalculator(about);
  $('AboutButton1').focus();
}

// -- menu commands ----------------------------------------------------------------------------

function print() {
  return send(form.beforePrinting);
}

function copyAdvice() {
  return send(form.copyAdvice);
}

async function leave() {
  // A browser lets a page close only a window that a script opened (or an installed app's
  // window); elsewhere the page says how to leave.
  window.close();
  await new Promise((resolve) => setTimeout(resolve, 100));
  if (!window.closed) {
    await message(texts.informationTitle, texts.pageCannotClose);
  }
}

function folderOfPage() {
  return new URL('./', window.location.href).href;
}

/** A document beside the page, in a new tab; the desktop's messages when it is missing or
    cannot be opened. */
async function openDocument(file) {
  let found = false;
  try {
    const response = await fetch(encodeURI(file), {cache: 'no-store'});
    found = response.ok;
    if (response.body) response.body.cancel();
  } catch (e) {
    found = false;
  }
  if (!found) {
    await message(texts.informationTitle, core.documentMissing(file, folderOfPage()));
    return;
  }
  const tab = window.open(encodeURI(file), '_blank');
  if (!tab) {
    await message(texts.informationTitle, core.documentNotOpened(file));
    return;
  }
  tab.opener = null;
}

async function openWebsite() {
  const tab = window.open(texts.website, '_blank');
  if (!tab) {
    await message(texts.informationTitle, texts.websiteFailed);
    return;
  }
  tab.opener = null;
}

function openMail() {
  // The browser hands mailto: to the mail program; whether one is registered it does not tell.
  const link = document.createElement('a');
  link.href = 'mailto:' + texts.email;
  link.click();
}

const COMMANDS = {
  Print1: print,
  AdviesKopieren1: copyAdvice,
  Afsluiten1: leave,
  Slaboff1: () => openDocument(texts.documents.SlabOff),
  RichtlijnenonderzoekSlaboff1: () => openDocument(texts.documents.Guidelines),
  Aniseikonia1: () => openDocument(texts.documents.Aniseikonia),
  Brennomarbv1: showInformationWindow,
  WebsiteBrennomarBV1: openWebsite,
  EmailBrennomar1: openMail,
};

// -- the menu bar (WAI-ARIA menubar: arrows, Enter, Space, Escape, access keys) --------------

const topItems = () => Array.from(document.querySelectorAll('#MainMenu1 > .topmenu > [role="menuitem"]'));
const itemsOf = (top) => Array.from($(top.getAttribute('aria-controls')).querySelectorAll('[role="menuitem"]'));
let focusBeforeMenu = null;

function openMenu(top, focusItem = 'first') {
  closeMenus();
  top.setAttribute('aria-expanded', 'true');
  $(top.getAttribute('aria-controls')).hidden = false;
  const items = itemsOf(top);
  if (focusItem === 'first') items[0].focus();
  else if (focusItem === 'last') items[items.length - 1].focus();
  else top.focus();
}

function closeMenus() {
  for (const top of topItems()) {
    top.setAttribute('aria-expanded', 'false');
    $(top.getAttribute('aria-controls')).hidden = true;
  }
}

/** Where the focus goes back to when the menu bar is left: the control the user was in. A press
    of the mouse or a finger on the menu bar is heard first, before the browser moves the focus
    (Chromium and Firefox to the button pressed, WebKit to no control). */
function rememberFocusBeforeMenu() {
  const active = document.activeElement;
  if (active && active !== document.body && !$('MainMenu1').contains(active)) focusBeforeMenu = active;
}

function enterMenuBar(top, open) {
  rememberFocusBeforeMenu();
  if (open) openMenu(top);
  else top.focus();
}

function leaveMenuBar() {
  closeMenus();
  const back = focusBeforeMenu && document.contains(focusBeforeMenu) ? focusBeforeMenu : $('RB1');
  focusBeforeMenu = null;
  back.focus();
}

function runCommand(item) {
  leaveMenuBar();
  const command = COMMANDS[item.id];
  // A command chosen before the core was ready (it has the maker's data and the messages) runs
  // once it is, in its turn.
  if (command) send(() => { command(); return null; });
}

function menuBarKeys(event) {
  const tops = topItems();
  const target = event.target;
  const top = target.closest('.topmenu').querySelector('[aria-haspopup]');
  const at = tops.indexOf(top);
  const neighbour = (step) => tops[(at + step + tops.length) % tops.length];
  const inMenu = target !== top;
  const key = event.key;
  let handled = true;
  if (!inMenu) {
    if (key === 'ArrowRight' || key === 'ArrowLeft') {
      const next = neighbour(key === 'ArrowRight' ? 1 : -1);
      if (top.getAttribute('aria-expanded') === 'true') openMenu(next);
      else next.focus();
    } else if (key === 'ArrowDown' || key === 'Enter' || key === ' ') openMenu(top, 'first');
    else if (key === 'ArrowUp') openMenu(top, 'last');
    else if (key === 'Escape' || key === 'Tab') leaveMenuBar();
    else if (key.length === 1 && !event.altKey && !event.ctrlKey) {
      const match = tops.find((t) => t.dataset.key === key.toLowerCase());
      if (match) openMenu(match);
    } else handled = false;
  } else {
    const items = itemsOf(top);
    const i = items.indexOf(target);
    if (key === 'ArrowDown') items[(i + 1) % items.length].focus();
    else if (key === 'ArrowUp') items[(i - 1 + items.length) % items.length].focus();
    else if (key === 'Home') items[0].focus();
    else if (key === 'End') items[items.length - 1].focus();
    else if (key === 'ArrowRight' || key === 'ArrowLeft') openMenu(neighbour(key === 'ArrowRight' ? 1 : -1));
    else if (key === 'Enter' || key === ' ') runCommand(target);
    else if (key === 'Escape') {
      closeMenus();
      top.focus();
    } else if (key === 'Tab') leaveMenuBar();
    else if (key.length === 1 && !event.altKey && !event.ctrlKey) {
      const match = items.find((item) => item.dataset.key === key.toLowerCase());
      if (match) runCommand(match);
    } else handled = false;
  }
  if (handled) {
    event.preventDefault();
    event.stopPropagation();
  }
}

/** Where on the screen the mouse was when it last moved over the page, or null. */
let mouseAt = null;

/** Whether a mouse's pointerenter comes from the mouse moving onto the element. The browser tells
    of entering too when the page moves under a mouse that rests (the menu opened by keys scrolls
    the page to its top): that is no hover of the user's. A real move's pointerenter comes before
    its pointermove, so the last pointermove stands where the mouse was before. */
function mouseMovedOnto(event) {
  return event.pointerType === 'mouse' &&
    (mouseAt === null || mouseAt.x !== event.screenX || mouseAt.y !== event.screenY);
}

function setUpMenuBar() {
  const bar = $('MainMenu1');
  bar.addEventListener('keydown', menuBarKeys);
  bar.addEventListener('pointerdown', rememberFocusBeforeMenu, true);
  document.addEventListener('pointermove', (event) => {
    if (event.pointerType === 'mouse') mouseAt = {x: event.screenX, y: event.screenY};
  }, true);
  for (const top of topItems()) {
    top.addEventListener('click', () => {
      if (top.getAttribute('aria-expanded') === 'true') leaveMenuBar();
      else enterMenuBar(top, true);
    });
    // A mouse moving over another top item opens its menu. A finger's tap is no hover: its
    // click alone opens the menu it taps (the tap's emulated mouseenter would open it first and
    // its click close it again).
    top.addEventListener('pointerenter', (event) => {
      if (mouseMovedOnto(event) && topItems().some((t) => t.getAttribute('aria-expanded') === 'true') &&
          top.getAttribute('aria-expanded') !== 'true') openMenu(top);
    });
    for (const item of itemsOf(top)) {
      item.addEventListener('click', () => runCommand(item));
      item.addEventListener('pointerenter', (event) => {
        if (mouseMovedOnto(event)) item.focus();
      });
    }
  }
  document.addEventListener('pointerdown', (event) => {
    if (!bar.contains(event.target) && topItems().some((t) => t.getAttribute('aria-expanded') === 'true')) {
      closeMenus();
    }
  });
  // Alt with a menu's letter opens it (where the browser leaves the key to the page); F10
  // goes to the menu bar, as on the desktop.
  document.addEventListener('keydown', (event) => {
    if (document.querySelector('dialog[open]') || $('FMain').inert) return;
    if (event.altKey && !event.ctrlKey && !event.metaKey && event.key.length === 1) {
      const top = topItems().find((t) => t.dataset.key === event.key.toLowerCase() ||
                                         'Key' + t.dataset.key.toUpperCase() === event.code);
      if (top) {
        event.preventDefault();
        enterMenuBar(top, true);
      }
    } else if (event.key === 'F10' && !event.altKey && !event.ctrlKey && !event.shiftKey) {
      event.preventDefault();
      enterMenuBar(topItems()[0], false);
    } else if ((event.ctrlKey || event.metaKey) && event.shiftKey && !event.altKey && event.code === 'KeyC') {
      // "Advies kopiëren", as on the desktop (where the browser leaves the key to the page).
      event.preventDefault();
      copyAdvice();
    } else if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'p') {
      // The browser's own print shortcut goes through the Print command.
      event.preventDefault();
      print();
    }
  });
}

// -- the calculator window --------------------------------------------------------------------

/** The fields typed in since they last got the focus or since the last calculation. */
const typedIn = new Set();

/** A tap (a finger or a pen) on a field selects its whole text, as Tab does, so that what is
    typed next replaces it: whenever nothing was typed in the field since it got the focus or
    since the last calculation (the first tap, a tap again on the field that kept the focus after
    Enter, a tap after a link). A tap after typing places the caret, to mend what was typed; a
    click of the mouse always places it, as on the desktop. */
function selectOnTap(field) {
  let tapped = false;
  field.addEventListener('pointerdown', (event) => {
    tapped = event.pointerType !== 'mouse';
  });
  field.addEventListener('focus', () => typedIn.delete(field.id));
  field.addEventListener('input', () => typedIn.add(field.id));
  // The browser places the caret at the end of the tap: the text is selected after it.
  field.addEventListener('click', () => {
    if (tapped && !typedIn.has(field.id)) field.setSelectionRange(0, field.value.length);
    tapped = false;
  });
}

function setUpCalculator() {
  for (const field of document.querySelectorAll('input.field')) {
    const name = field.id;
    field.addEventListener('input', () => {
      const text = field.value;
      send(() => form.fieldEdited(name, text));
    });
    // Leaving a field: its note, if its value is one that no prescription has.
    field.addEventListener('blur', () => send(() => form.fieldLeft(name)));
    field.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && !event.isComposing) {
        event.preventDefault();
        send(form.enter);
      } else if (event.code === 'NumpadDecimal' && !event.ctrlKey && !event.altKey && !event.metaKey) {
        // The keypad's decimal key types the decimal separator of the regional settings.
        event.preventDefault();
        field.setRangeText(keypadSeparator(), field.selectionStart, field.selectionEnd, 'end');
        const text = field.value;
        send(() => form.fieldEdited(name, text));
      }
    });
    selectOnTap(field);
  }
  // The sign keys beside the signed fields, for a touch keypad without a minus: the form turns
  // the field's sign, as an edit (the result greys), and says what stays selected: a number
  // selected by a tap stays selected behind its new sign, so that the digits typed next replace
  // it; a placed caret stays where it was. A key pressed beside a field the user was not in
  // takes its whole text, as a tap on the field would. The field gets the focus, to type on.
  for (const key of document.querySelectorAll('.sign')) {
    const field = $(key.dataset.field);
    let inField = false;
    key.addEventListener('pointerdown', () => {
      inField = document.activeElement === field;
    });
    key.addEventListener('click', () => {
      const [start, end] = inField ? [field.selectionStart, field.selectionEnd] : [0, field.value.length];
      inField = false;
      typedIn.add(field.id);
      send(() => {
        const answer = form.signToggled(field.id, start, end);
        const [from, to] = answer.selection;
        return {...answer, afterShown: () => {
          field.focus();
          typedIn.add(field.id);
          field.setSelectionRange(from, to);
        }};
      });
    });
  }
  for (const [i, id] of ['RB1', 'RB2', 'RB3'].entries()) {
    $(id).addEventListener('change', () => {
      if ($(id).checked) send(() => form.kindChosen(kindNames[i]));
    });
  }
  $('Button1').addEventListener('click', () => send(form.calculate));
  $('Button2').addEventListener('click', () => send(form.clear));

  $('AboutButton1').addEventListener('click', () => closeDialog('FAbout'));
  $('MessageOK').addEventListener('click', () => closeDialog('Message'));
  for (const id of ['Message', 'FAbout']) {
    // Enter on the message or the information window closes it, wherever its focus is; Escape
    // too, by the page, not the browser.
    $(id).addEventListener('keydown', (event) => {
      if ((event.key === 'Enter' && !(event.target instanceof HTMLAnchorElement)) || event.key === 'Escape') {
        event.preventDefault();
        closeDialog(id);
      }
    });
    // Closed by the browser (a close request of the system, Escape where no control of the
    // dialog had the focus). A close event of a dialog open again since is an earlier closing's.
    $(id).addEventListener('close', () => {
      if (!$(id).open) dialogClosed(id);
    });
  }
  $('AboutLabel10').addEventListener('click', (event) => {
    event.preventDefault();
    openMail();
  });
  $('AboutLWebpage').addEventListener('click', (event) => {
    event.preventDefault();
    openWebsite();
  });
  window.addEventListener('beforeprint', () => {
    // Printing from the browser's own menu cannot be stopped, and it is printing already: the
    // form still calculates a greyed result first, and the print shows its view. A result that
    // stays greyed is printed as not calculated (the print style); its message, and the focus,
    // follow once the printing is done. While a message shows, the form has answered already.
    if (pending !== null || $('Message').open) return;
    const answer = {...form.beforePrinting(), print: false};
    showView(answer);
    window.addEventListener('afterprint', () => show(answer), {once: true});
  });
  // The on-screen keyboard takes part of the screen: the field with the focus stays in sight.
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', () => {
      const focused = document.activeElement;
      if (focused && focused.classList.contains('field')) focused.scrollIntoView({block: 'nearest'});
    });
  }
}

// -- a prescription pasted or dropped --------------------------------------------------------

/** A text pasted or dropped, a link's text or lens-data records (form/HandOver.h), fills the
    window and calculates, leaving no trace in an address. Outside a field every text is taken
    (one that is no prescription gives its message); into a field only a whole prescription:
    an ordinary text is an ordinary paste. Nothing while a message or a window is open. */
function setUpHandOver() {
  const busy = () => document.querySelector('dialog[open]') !== null || $('FMain').inert;
  const inField = (target) => target instanceof HTMLInputElement && target.classList.contains('field');
  // Whether a field's paste is a prescription: asked of the form once it has started; before,
  // an ordinary paste (the text is not kept to wait for it).
  const prescription = (text) => pending === null && form.handOverKind(text) !== 'none';
  const handOver = (text) => send(() => form.textHandedOver(text));
  document.addEventListener('paste', (event) => {
    if (busy() || !event.clipboardData) return;
    const text = event.clipboardData.getData('text/plain');
    if (inField(event.target) && !prescription(text)) return;
    event.preventDefault();
    handOver(text);
  });
  document.addEventListener('dragover', (event) => {
    if (busy()) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
  });
  document.addEventListener('drop', async (event) => {
    if (busy()) return;
    const file = event.dataTransfer.files[0];
    const text = file ? null : event.dataTransfer.getData('text/plain');
    if (!file && inField(event.target) && !prescription(text)) return;
    event.preventDefault();
    // A file is read no further than the longest text the form reads, and one character more
    // (so that a longer one is told as too long).
    handOver(file ? await file.slice(0, texts.handOverMaxLength + 1).text() : text);
  });
}

// -- start-up ---------------------------------------------------------------------------------

/** The splash for two seconds, or until a key that types a character (Enter, Escape and
    Backspace too; not Tab, the arrows or the function keys). */
function splash() {
  const intro = $('FIntro');
  intro.hidden = false;
  return new Promise((resolve) => {
    const end = () => {
      clearTimeout(timer);
      document.removeEventListener('keydown', onKey, true);
      intro.hidden = true;
      resolve();
    };
    const onKey = (event) => {
      if (event.key.length === 1 || ['Enter', 'Escape', 'Backspace'].includes(event.key)) {
        event.preventDefault();
        end();
      }
    };
    const timer = setTimeout(end, Number(intro.dataset.milliseconds));
    document.addEventListener('keydown', onKey, true);
  });
}

async function start() {
  const loading = import('./pk_core.js').then((module) => module.default());
  const shown = splash();
  // The fields, buttons and menus take keys and taps at once; what they ask of the form waits
  // for the core (pending).
  setUpCalculator();
  setUpMenuBar();
  setUpHandOver();
  performance.mark('pk-ready');
  shown.then(() => {
    $('FMain').inert = false;
    $('RB1').focus();
  });
  core = await loading;
  texts = core.texts();
  fieldNames = core.fields();
  resultNames = core.results();
  kindNames = core.kinds();
  // The browser's formats are read once the core is there: the first use of Intl takes time
  // (40 to 100 ms in a fresh browser), which no key waits for.
  theForm = new core.Form(regionalSettings(navigator.language || 'nl-NL'));
  const first = theForm.view();
  showView(first);
  separator = first.separator;
  document.documentElement.dataset.separator = separator;
  // What came before, in its order; then the form hears of events as they come.
  while (pending.length > 0) await show(pending.shift()());
  pending = null;
  showView(form.tick());
  setInterval(() => showView(form.tick()), 1000);
  // The service worker caches every file for offline use, the documents too: it starts once
  // the page works, so that its downloads do not delay the core's.
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
  await shown;
  // A prescription from the address fills the form once the splash is gone.
  if (linkAtStart !== null) send(() => form.linkOpened(linkAtStart));
  document.documentElement.dataset.ready = 'true';
}

start();
