// The page's binding of the calculator: it passes the page's events to the form in the
// WebAssembly core (pk_core.wasm, the desktop program's own form and calculation) and shows what
// the form answers. No rule of the window is decided here. Nothing typed leaves the page.
import PrismaKompasCore from './pk_core.js';

const $ = (id) => document.getElementById(id);
const FIELDS = ['ESOD', 'ECOD', 'EAsOD', 'EAOD', 'ESOS', 'ECOS', 'EAsOS', 'EAOS', 'Eh'];
const RESULTS = ['LSlabOD', 'LSlabOS', 'LBaseOD', 'LBaseOS', 'LCommentaar'];
const SPLASH_MS = 2000;

let core = null;       // the WebAssembly module
let texts = {};        // the maker's data and the page's messages, from the core
let separator = '.';   // the decimal separator the fields take

// -- the browser's regional settings ---------------------------------------------------------

/** The browser language's settings, in the shape the core reads: the decimal separator, the
    short date pattern in Qt's letters, and the parts of the long time pattern. */
function regionalSettings(language) {
  const latin = (options) => new Intl.DateTimeFormat(language, {...options, numberingSystem: 'latn'});
  const decimal = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === 'decimal');
  // Marks that only steer the writing direction are no part of a date's separators.
  const plain = (text) => text.replace(/[\u200e\u200f\u061c]/g, '');
  const quoted = (text) => (/[A-Za-z']/.test(text) ? "'" + text.replace(/'/g, "''") + "'" : text);

  // A day and month below ten show whether they get a leading zero.
  const sample = new Date(2024, 5, 9, 9, 5, 9);
  let date = '';
  for (const part of latin({dateStyle: 'short'}).formatToParts(sample)) {
    if (part.type === 'day') date += part.value.length > 1 ? 'dd' : 'd';
    else if (part.type === 'month') date += part.value.length > 1 ? 'MM' : 'M';
    else if (part.type === 'year') date += part.value.length > 2 ? 'yyyy' : 'yy';
    else if (part.type === 'literal') date += quoted(plain(part.value));
  }

  const time = latin({timeStyle: 'medium'});
  const parts = time.formatToParts(sample);
  const afternoon = time.formatToParts(new Date(2024, 5, 9, 14, 5, 9));
  const hourAt = parts.findIndex((p) => p.type === 'hour');
  const periodAt = parts.findIndex((p) => p.type === 'dayPeriod');
  const between = parts[hourAt + 1] && parts[hourAt + 1].type === 'literal' ? plain(parts[hourAt + 1].value) : ':';
  const twelve = time.resolvedOptions().hour12 === true;
  const period = (p) => (p.find((q) => q.type === 'dayPeriod') || {value: ''}).value;
  return {
    decimal: decimal ? decimal.value : '.',
    date,
    timeSeparator: /^[\s]*$/.test(between) || between.length > 2 ? ':' : between.trim(),
    twelve,
    leadingZero: parts[hourAt].value.length > 1,
    am: twelve ? period(parts) : '',
    pm: twelve ? period(afternoon) : '',
    amBefore: twelve && periodAt >= 0 && periodAt < hourAt,
  };
}

// -- the core ---------------------------------------------------------------------------------

function call(name, types = [], args = []) {
  return JSON.parse(core.ccall(name, 'string', types, args));
}

function now() {
  const d = new Date();
  const day = d.getDay();
  return [d.getFullYear(), d.getMonth() + 1, d.getDate(), day === 0 ? 7 : day, d.getHours(), d.getMinutes(),
    d.getSeconds()];
}

const form = {
  start: (s) => call('pk_start', ['string', 'string', 'string', 'number', 'number', 'string', 'string', 'number'],
    [s.decimal, s.date, s.timeSeparator, s.twelve ? 1 : 0, s.leadingZero ? 1 : 0, s.am, s.pm, s.amBefore ? 1 : 0]),
  fieldEdited: (name, text) => call('pk_field_edited', ['string', 'string'], [name, text]),
  enter: () => call('pk_field_key_press', ['number'], [13]),
  kindChosen: (kind) => call('pk_kind_chosen', ['number'], [kind]),
  calculate: () => call('pk_calculate'),
  clear: () => call('pk_clear'),
  beforePrinting: () => call('pk_before_printing'),
  messageClosed: () => call('pk_message_closed'),
  tick: () => call('pk_tick', Array(7).fill('number'), now()),
};

// -- showing the form's answers ---------------------------------------------------------------

function showView(view, rewriteFields) {
  for (const name of RESULTS) {
    const label = $(name);
    label.textContent = view[name];
    label.classList.toggle('stale', !view.current);
  }
  $('ResultArea').dataset.current = String(view.current);
  if (rewriteFields) for (const name of FIELDS) $(name).value = view.fields[name];
  $('RB' + (view.kind + 1)).checked = true;
  $('StatusPanel1').textContent = view.date;
  $('StatusPanel2').textContent = view.time;
}

/** Shows one answer of the form: the view, then the message (and the answer to its closing),
    the focus, the announcement and the printing, in that order. */
async function show(answer) {
  showView(answer.view, answer.fieldsRewritten);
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
  if (answer.print) window.print();
}

let announcements = 0;

function announce(sentence) {
  // The same sentence twice is still news: the region is emptied first, and every other
  // announcement ends in a no-break space, which is not spoken: a screen reader (Orca) leaves
  // out a live region's text that is the same as the one it spoke last.
  const region = $('Advice');
  region.textContent = '';
  announcements += 1;
  const text = announcements % 2 === 0 ? sentence + '\u00a0' : sentence;
  setTimeout(() => { region.textContent = text; }, 50);
}

// -- dialogs ----------------------------------------------------------------------------------

let returnFocus = null;

/** A message box of the page: TITLE, TEXT and "OK". Resolves when the user has closed it; the
    focus then goes back where it was. */
function message(title, text, isError = false) {
  const box = $('Message');
  $('MessageTitle').textContent = title;
  $('MessageText').textContent = text;
  box.classList.toggle('error', isError);
  const before = document.activeElement;
  return new Promise((resolve) => {
    box.addEventListener('close', () => {
      if (before && before.focus) before.focus();
      resolve();
    }, {once: true});
    box.showModal();
    $('MessageOK').focus();
  });
}

function centreOverCalculator(dialog) {
  // Integer halving of the outer sizes, as the desktop centres its information window.
  const main = $('FMain').getBoundingClientRect();
  const width = dialog.offsetWidth;
  const height = dialog.offsetHeight;
  dialog.style.left = Math.max(0, Math.trunc((main.width - width) / 2) + Math.round(main.left)) + 'px';
  dialog.style.top = Math.max(0, Math.trunc((main.height - height) / 2) + Math.round(main.top)) + 'px';
}

function showInformationWindow() {
  const about = $('FAbout');
  if (about.open) return;
  returnFocus = document.activeElement;
  about.showModal();
  centreOverCalculator(about);
  $('AboutButton1').focus();
}

// -- menu commands ----------------------------------------------------------------------------

async function print() {
  await show(form.beforePrinting());
}

async function leave() {
  // A browser lets a page close only a window that a script opened (or an installed app's
  // window); elsewhere the page says how to leave.
  window.close();
  await new Promise((resolve) => setTimeout(resolve, 100));
  if (!window.closed) {
    await message(texts.informationTitle,
      'Een webpagina kan zichzelf niet sluiten. Sluit het tabblad of venster van de browser om ' +
      'PrismaKompas te verlaten.');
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
    await message(texts.informationTitle, texts.documentMissing.replace('%1', file) + folderOfPage());
    return;
  }
  const tab = window.open(encodeURI(file), '_blank');
  if (!tab) {
    await message(texts.informationTitle, texts.documentNotOpened.replace('%1', file) + texts.pdfReaderHost);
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
  Afsluiten1: leave,
  Slaboff1: () => openDocument('slab_off.pdf'),
  RichtlijnenonderzoekSlaboff1: () => openDocument('Richtlijnen onderzoek Slab off.pdf'),
  Aniseikonia1: () => openDocument('aniseikonie.pdf'),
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

function enterMenuBar(top, open) {
  if (!$('MainMenu1').contains(document.activeElement)) focusBeforeMenu = document.activeElement;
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
  if (command) command();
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

function setUpMenuBar() {
  const bar = $('MainMenu1');
  bar.addEventListener('keydown', menuBarKeys);
  for (const top of topItems()) {
    top.addEventListener('click', () => {
      if (top.getAttribute('aria-expanded') === 'true') leaveMenuBar();
      else enterMenuBar(top, true);
    });
    top.addEventListener('mouseenter', () => {
      if (topItems().some((t) => t.getAttribute('aria-expanded') === 'true') &&
          top.getAttribute('aria-expanded') !== 'true') openMenu(top);
    });
    for (const item of itemsOf(top)) {
      item.addEventListener('click', () => runCommand(item));
      item.addEventListener('mouseenter', () => item.focus());
    }
  }
  document.addEventListener('mousedown', (event) => {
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
    } else if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'p') {
      // The browser's own print shortcut goes through the Print command.
      event.preventDefault();
      print();
    }
  });
}

// -- the calculator window --------------------------------------------------------------------

function setUpCalculator() {
  for (const name of FIELDS) {
    const field = $(name);
    field.addEventListener('input', () => show(form.fieldEdited(name, field.value)));
    field.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && !event.isComposing) {
        event.preventDefault();
        show(form.enter());
      } else if (event.code === 'NumpadDecimal' && !event.ctrlKey && !event.altKey && !event.metaKey) {
        // The keypad's decimal key types the decimal separator of the regional settings.
        event.preventDefault();
        field.setRangeText(separator, field.selectionStart, field.selectionEnd, 'end');
        show(form.fieldEdited(name, field.value));
      }
    });
  }
  for (const [i, id] of ['RB1', 'RB2', 'RB3'].entries()) {
    $(id).addEventListener('change', () => {
      if ($(id).checked) show(form.kindChosen(i));
    });
  }
  $('Button1').addEventListener('click', () => show(form.calculate()));
  $('Button2').addEventListener('click', () => show(form.clear()));

  $('AboutButton1').addEventListener('click', () => $('FAbout').close());
  $('FAbout').addEventListener('close', () => {
    const back = returnFocus && document.contains(returnFocus) ? returnFocus : $('RB1');
    returnFocus = null;
    back.focus();
  });
  $('MessageOK').addEventListener('click', () => $('Message').close());
  // Enter on the message or the information window closes it, wherever its focus is.
  for (const id of ['Message', 'FAbout']) {
    $(id).addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && !(event.target instanceof HTMLAnchorElement)) {
        event.preventDefault();
        $(id).close();
      }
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
    // form still calculates a greyed result first (a message then follows the printing).
    show({...form.beforePrinting(), print: false});
  });
}

function fillMakerTexts() {
  for (const element of document.querySelectorAll('[data-text]')) {
    element.textContent = (element.dataset.before || '') + texts[element.dataset.text];
  }
  $('AboutLabel10').href = 'mailto:' + texts.email;
  $('AboutLWebpage').href = texts.website;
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
    const timer = setTimeout(end, SPLASH_MS);
    document.addEventListener('keydown', onKey, true);
  });
}

async function start() {
  const loading = PrismaKompasCore();
  const shown = splash();
  // The browser's formats are read while the core compiles: the first use of Intl takes time.
  const settings = regionalSettings(navigator.language || 'nl-NL');
  core = await loading;
  texts = call('pk_texts');
  fillMakerTexts();
  const first = form.start(settings);
  separator = core.ccall('pk_decimal_separator', 'string', [], []);
  document.documentElement.dataset.separator = separator;
  setUpCalculator();
  setUpMenuBar();
  showView(first.view, true);
  showView(form.tick().view, false);
  setInterval(() => showView(form.tick().view, false), 1000);
  // From here a key works: it ends the splash, and the calculator takes it.
  performance.mark('pk-ready');
  // The service worker caches every file for offline use, the documents too: it starts once
  // the page works, so that its downloads do not delay the core's.
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
  await shown;
  $('FMain').inert = false;
  $('RB1').focus();
  document.documentElement.dataset.ready = 'true';
}

start();
