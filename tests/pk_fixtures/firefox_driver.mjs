// Firefox for the page's tests: Debian's firefox-esr driven over WebDriver BiDi by npm's
// puppeteer-core (pinned by package-lock.json), for the Python fixture pk_fixtures/firefox.py.
//
//   node firefox_driver.mjs '{"executablePath": ..., "language": "nl-NL", "profile": DIR,
//                             "width": 800, "height": 700, "private": false}'
//
// With "private" every window is a private one (permanent private browsing), as
// `firefox --private-window` opens one.
//
// It starts the browser, opens the page's tab (one that has its window's focus, as a user's
// has), writes {"ready": VERSION} on one line, then answers one request a line on stdin with one
// line on stdout: {"id": N, "value": ...} or {"id": N, "error": TEXT}.
// Requests ({"id": N, "command": NAME, ...}):
//   goto {url}                      loads URL and waits for its load event
//   evaluate {script, args, async}  runs SCRIPT as the body of a function of ARGS (arguments[i]),
//                                   as Selenium's execute_script does; with async the last
//                                   argument is the callback that gives the value
//   keys {keys}                     [{press: KEY} | {type: TEXT} | {chord: [MODIFIER, KEY]} |
//                                    {down: KEY} | {up: KEY}]
//   click {selector}                a mouse click in the middle of the element
//   hover {selector}                the mouse moved to the middle of the element, no button pressed
//   pdf {format}                    the page printed to PDF, base64, on paper FORMAT ("A4",
//                                   "Letter"; puppeteer's default, Letter, without)
//   screenshot {}                   a picture of the viewport, PNG in base64
//   viewport {width, height}        the page's viewport in CSS pixels
//   media {type}                    emulates the media type ("print", or null for none); the
//                                   value says whether the engine could
//   console {}                      what the page wrote to its console, and its uncaught errors
//   quit {}                         closes the browser and ends
// Nothing is downloaded: puppeteer-core starts the executable it is given.

import readline from 'node:readline';
import puppeteer from 'puppeteer-core';

const settings = JSON.parse(process.argv[2]);
const write = (message) => process.stdout.write(JSON.stringify(message) + '\n');

const browser = await puppeteer.launch({
  browser: 'firefox',
  executablePath: settings.executablePath,
  headless: true,
  userDataDir: settings.profile,
  timeout: 180000,  // a start on a busy machine takes a while
  protocolTimeout: 600000,
  defaultViewport: {width: settings.width, height: settings.height},
  extraPrefsFirefox: {
    'intl.accept_languages': settings.language,
    'intl.locale.requested': settings.language,
    ...(settings.private ? {'browser.privatebrowsing.autostart': true} : {}),
  },
});
// The tab that Firefox opens at its start does not have its window's focus when headless: the
// page in it says document.hasFocus() false and is told of no focus change (no focus, blur,
// focusout or change event, whatever the keys move), where a user's page is. A tab of the
// driver's own is selected and has it: the page's tests run in one, the first one closed.
const first = await browser.pages();
const page = await browser.newPage();
for (const other of first) await other.close();
await page.setViewport({width: settings.width, height: settings.height});
// The focus checked as the page sees it, until it comes: without it the tests would see a
// page that no user sees.
const focusWait = Date.now() + 60000;
while (!(await page.evaluate('document.hasFocus()'))) {
  if (Date.now() > focusWait) throw new Error('the page in Firefox did not get its window\'s focus');
  await page.bringToFront();
  await new Promise((resolve) => setTimeout(resolve, 100));
}
page.setDefaultTimeout(120000);
const messages = [];
page.on('console', (message) => messages.push(message.type() + ': ' + message.text()));
page.on('pageerror', (error) => messages.push('uncaught: ' + error.message));

// A function body of Selenium's kind, called with ARGS: the value comes back as JSON does.
const expression = (script, args, async) => {
  const call = `(function () {\n${script}\n}).apply(window, args)`;
  const given = JSON.stringify(args);
  return async
    ? `new Promise((done) => { const args = ${given}; args.push(done); ${call}; })`
    : `(() => { const args = ${given}; return ${call}; })()`;
};

const commands = {
  goto: async ({url}) => { await page.goto(url, {waitUntil: 'load'}); return null; },
  evaluate: async ({script, args, async}) => {
    const value = await page.evaluate(expression(script, args ?? [], async));
    return value === undefined ? null : value;
  },
  keys: async ({keys}) => {
    for (const key of keys) {
      if (key.press !== undefined) {
        await page.keyboard.press(key.press);
      } else if (key.down !== undefined) {
        await page.keyboard.down(key.down);
      } else if (key.up !== undefined) {
        await page.keyboard.up(key.up);
      } else if (key.type !== undefined) {
        await page.keyboard.type(key.type);
      } else {
        const [modifier, pressed] = key.chord;
        await page.keyboard.down(modifier);
        await page.keyboard.press(pressed);
        await page.keyboard.up(modifier);
      }
    }
    return null;
  },
  click: async ({selector}) => { await page.click(selector); return null; },
  hover: async ({selector}) => { await page.hover(selector); return null; },
  pdf: async ({format}) =>
    Buffer.from(await page.pdf({printBackground: true, ...(format ? {format} : {})})).toString('base64'),
  screenshot: async () => await page.screenshot({encoding: 'base64'}),
  viewport: async ({width, height}) => { await page.setViewport({width, height}); return null; },
  media: async ({type}) => {
    try {
      await page.emulateMediaType(type ?? undefined);
      return true;
    } catch (error) {
      return false;
    }
  },
  console: async () => messages.slice(),
  quit: async () => { await browser.close(); return null; },
};

write({ready: await browser.version()});

const lines = readline.createInterface({input: process.stdin});
for await (const line of lines) {
  const request = JSON.parse(line);
  try {
    const value = await commands[request.command](request);
    write({id: request.id, value});
  } catch (error) {
    write({id: request.id, error: String(error && error.stack || error)});
  }
  if (request.command === 'quit') {
    break;
  }
}
// The test's end closes stdin too, when it could not ask: the browser goes with the driver.
if (browser.connected) {
  await browser.close().catch(() => {});
}
process.exit(0);
