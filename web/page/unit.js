"use strict";
// The unit in the page: the picture with the keys as buttons over it, the
// screen as text, the changes pushed by kestrane-web over a WebSocket and
// the keys sent back over it.
(() => {
  const L = LAYOUT;
  const unit = document.getElementById("unit");
  const screenLayer = document.getElementById("screen");
  const keyLayer = document.getElementById("keys");
  const rowLayer = document.getElementById("rowkeys");
  const statusButton = document.getElementById("status");
  const staleMarker = document.getElementById("stale");
  const keysFullMarker = document.getElementById("keysFull");
  let keysFullTimer = 0;
  const state = {};
  let socket = null;
  let lastMessage = 0;
  // ?side=R: the second unit of a two-unit cockpit, its own page and
  // scratchpad over the one route; marked beside the title.
  const side = (new URLSearchParams(location.search).get("side") || "L").toUpperCase() === "R" ? "R" : "L";
  document.getElementById("side").textContent = side;

  unit.style.width = L.width + "px";
  unit.style.height = L.height + "px";
  if (L.drawn) {
    document.body.classList.add("drawn");
    const glass = document.createElement("div");
    glass.id = "glass";
    Object.assign(glass.style, {
      left: L.screen.x + "px", top: L.screen.y + "px", width: L.screen.w + "px", height: L.screen.h + "px",
    });
    unit.insertBefore(glass, screenLayer);
  }

  // Screen fields, each written at its anchor with the face's alignment.
  const lines = [];
  for (const a of L.anchors) {
    const el = document.createElement("div");
    el.className = "line";
    el.id = a.field;
    el.style.left = a.x + "px";
    el.style.top = a.y + "px";
    el.style.fontSize = L.fonts[a.font] + "px";
    screenLayer.appendChild(el);
    lines.push({ a, el });
  }
  const notOperational = document.createElement("div");
  notOperational.className = "line";
  notOperational.id = "notOperational";
  notOperational.textContent = "NOT OPERATIONAL";
  Object.assign(notOperational.style, {
    left: L.notOperational.x + "px", top: L.notOperational.y + "px",
    fontSize: L.fonts.large + "px", color: L.notOperational.colour,
  });
  place(notOperational, L.notOperational.align, false, L.notOperational.x);
  screenLayer.appendChild(notOperational);

  function place(el, align, middle, x) {
    const dx = align === "centre" ? "-50%" : align === "far" ? "-100%" : "0";
    el.style.left = x + "px";
    el.style.transform = `translate(${dx}, ${middle ? "-50%" : "0"})`;
  }

  // Keys: a button over each key of the picture, named by its legend.
  function addKey(layer, key, name, label, rect) {
    const b = document.createElement("button");
    b.type = "button";
    b.dataset.key = key;
    b.setAttribute("aria-label", name);
    b.textContent = label;
    Object.assign(b.style, { left: rect.x + "px", top: rect.y + "px", width: rect.w + "px", height: rect.h + "px" });
    b.addEventListener("click", () => press(key));
    layer.appendChild(b);
    return b;
  }
  for (const k of L.keys) {
    const name = k.name || (k.legend ? k.legend.replace(/\n/g, " ") : k.key);
    const b = addKey(keyLayer, k.key, name, k.legend || name, k);
    if (name.length === 1) b.classList.add("block");
  }
  for (const k of L.lineSelect) addKey(keyLayer, k.key, k.key, "\u2014", k);
  // Screen only: a tap on a screen row presses that side's line select key.
  L.lineSelect.forEach((k, i) => {
    const row = i % 6;
    const centre = (n) => L.lineSelect[n].y + L.lineSelect[n].h / 2;
    const spacing = row < 5 ? centre(i + 1) - centre(i) : centre(i) - centre(i - 1);
    const half = L.screen.w / 2;
    addKey(rowLayer, k.key, k.key, k.key, {
      x: L.screen.x + (i < 6 ? 0 : half), y: centre(i) - spacing / 2, w: half, h: spacing,
    });
  });

  function press(key) {
    if (socket && socket.readyState === WebSocket.OPEN) socket.send(JSON.stringify({ key }));
  }

  // The PC keyboard, mapped as the desktop display maps it.
  function keyOf(e) {
    if (e.ctrlKey || e.altKey || e.metaKey) return null;
    const c = e.code;
    const boeing = L.page === "boeing";
    if (/^Key[A-Z]$/.test(c)) return /^[a-z]$/i.test(e.key) ? e.key.toUpperCase() : c.slice(3);
    // "/", "." and "-" by the character the layout produces, wherever it
    // puts them; on the digit row only shifted, since unshifted the digit
    // row types its digits (AZERTY's signs there need no Shift).
    const digitRow = /^Digit[0-9]$/.test(c);
    if (["/", ".", "-"].includes(e.key) && !c.startsWith("Numpad") && (!digitRow || e.shiftKey)) return e.key;
    if (digitRow) return c.slice(5);
    if (/^Numpad[0-9]$/.test(c)) return c.slice(6);
    const f = /^F([0-9]+)$/.exec(c);
    if (f && +f[1] >= 1 && +f[1] <= 12) return +f[1] <= 6 ? f[1] + "L" : (+f[1] - 6) + "R";
    switch (c) {
      case "Backspace": return "CLR";
      case "Space": return "SP";
      case "NumpadAdd": return "+";
      case "NumpadSubtract": return "-";
      case "NumpadDecimal": return ".";
      case "NumpadDivide": return "/";
      case "PageUp": return boeing ? "PREV PAGE" : null;
      case "PageDown": return boeing ? "NEXT PAGE" : null;
      case "Delete": return boeing ? "DEL" : null;
      case "ArrowUp": return boeing ? null : "UP";
      case "ArrowDown": return boeing ? null : "DOWN";
    }
    return null;
  }
  document.addEventListener("keydown", (e) => {
    const key = keyOf(e);
    if (!key) return;
    e.preventDefault();
    press(key);
  });

  function colourOf(a) {
    const code = a.colourField ? state[a.colourField] : a.colour;
    return L.colours[code] || L.colours[0];
  }

  function drawBoxes(el, a) {
    const b = L.boxes;
    const size = L.fonts[b.font];
    el.style.fontSize = size + "px";
    el.style.color = L.colours[b.colour];
    el.setAttribute("aria-label", "entry boxes");
    for (const ch of b.marker) {
      if (ch === "/") {
        el.appendChild(document.createTextNode("/"));
        continue;
      }
      const box = document.createElement("span");
      box.className = "box";
      Object.assign(box.style, {
        width: b.width + "em", height: b.height + "em", marginRight: (b.step - b.width) + "em",
      });
      el.appendChild(box);
    }
    if (a.boxX !== undefined) place(el, a.align, a.middle, a.boxX);
  }

  function render() {
    const status = state["status." + L.page] || "No FSUIPC Connection";
    const title = `${L.titleBase}${side === "R" ? " (R)" : ""} - ${status}`;
    if (document.title !== title) document.title = title;
    statusButton.textContent = title;
    const operational = status === "Operational" && state.screen === L.page;
    notOperational.hidden = operational;
    for (const { a, el } of lines) {
      el.hidden = !operational;
      if (!operational) continue;
      let text = state[a.field];
      if (a.symbol !== undefined) text = text ? a.symbol : "";
      text = typeof text === "string" ? text : "";
      el.replaceChildren();
      el.removeAttribute("aria-label");
      el.style.fontSize = L.fonts[a.font] + "px";
      place(el, a.align, a.middle, a.x);
      const right = a.align === "far";
      const boxes = L.boxes && text === L.boxes.marker && (!L.boxes.rightOnly || right) &&
        a.field.startsWith("data");
      el.classList.toggle("highlight", !!a.highlight && !!state.highlight && !boxes);
      if (boxes) {
        drawBoxes(el, a);
        continue;
      }
      el.textContent = text;
      if (el.classList.contains("highlight")) {
        el.style.color = "";
        el.style.background = colourOf(a);
      } else {
        el.style.background = "";
        el.style.color = colourOf(a);
      }
    }
  }

  function setStale(stale) { staleMarker.hidden = !stale; }

  function connect() {
    const scheme = location.protocol === "https:" ? "wss:" : "ws:";
    socket = new WebSocket(`${scheme}//${location.host}/socket?layout=${L.page}&side=${side}`);
    socket.onmessage = (event) => {
      lastMessage = Date.now();
      setStale(false);
      const message = JSON.parse(event.data);
      if (message.keysFull) {
        // The gauge is not taking keys as fast as they come: this one was not kept.
        keysFullMarker.hidden = false;
        clearTimeout(keysFullTimer);
        keysFullTimer = setTimeout(() => { keysFullMarker.hidden = true; }, 2000);
      }
      if (message.fields) {
        Object.assign(state, message.fields);
        render();
      }
    };
    socket.onclose = () => {
      setStale(true);
      setTimeout(connect, 1000);
    };
  }
  // kestrane-web sends at least a heartbeat every second.
  setInterval(() => {
    if (Date.now() - lastMessage > 2500) setStale(true);
  }, 1000);

  // Scale the unit (or, screen only, its display area) to the window,
  // keeping its proportions.
  function fit() {
    const stage = document.getElementById("stage");
    const W = stage.clientWidth, H = stage.clientHeight;
    const screenOnly = document.body.classList.contains("screen-only");
    const r = screenOnly ? L.screen : { x: 0, y: 0, w: L.width, h: L.height };
    const s = Math.min(W / r.w, H / r.h);
    const ox = (W - r.w * s) / 2, oy = (H - r.h * s) / 2;
    unit.style.transform = `translate(${ox}px, ${oy}px) scale(${s}) translate(${-r.x}px, ${-r.y}px)`;
    // Screen only: the rest of the unit stays out of sight on a long screen.
    unit.style.clipPath = screenOnly
      ? `inset(${r.y}px ${L.width - r.x - r.w}px ${L.height - r.y - r.h}px ${r.x}px)` : "none";
  }
  function setScreenOnly(on) {
    document.body.classList.toggle("screen-only", on);
    fit();
  }
  statusButton.addEventListener("click", () => setScreenOnly(!document.body.classList.contains("screen-only")));
  window.addEventListener("resize", fit);
  setScreenOnly(new URLSearchParams(location.search).has("screen"));

  // Keep the tablet's screen on while the unit is shown. The page says how
  // it went in its body's data-awake ("held", "released", "video",
  // "unavailable", "refused"). Some browsers grant the lock only after a tap,
  // so each tap asks again. Where there is no wake lock (older iPadOS among
  // them) a playing video keeps the screen on: a tiny black one, muted and
  // looped out of sight. Only where neither works does a marker say so.
  let wakeLock = null;
  const mayDimMarker = document.getElementById('mayDim');
  const awakeVideo = document.getElementById('keepAwake');
  function setAwake(state) {
    document.body.dataset.awake = state;
    mayDimMarker.hidden = state === 'held' || state === 'released' || state === 'video';
  }
  function keepAwakeByVideo(why) {
    if (!awakeVideo.paused) return;
    awakeVideo.play().then(() => setAwake('video'), () => setAwake(why));
  }
  async function keepAwake() {
    if (document.visibilityState !== 'visible') return;
    if (!('wakeLock' in navigator)) {
      keepAwakeByVideo('unavailable');
      return;
    }
    if (wakeLock) return;
    try {
      wakeLock = await navigator.wakeLock.request("screen");
      awakeVideo.pause();
      setAwake('held');
      wakeLock.addEventListener('release', () => {
        wakeLock = null;
        setAwake('released');
      });
    } catch (e) {
      wakeLock = null;
      keepAwakeByVideo('refused');
    }
  }
  document.addEventListener("visibilitychange", keepAwake);
  document.addEventListener('pointerdown', () => {
    if (!wakeLock) keepAwake();
  }, {passive: true});
  keepAwake();
  // Lets :active show on touch screens.
  document.addEventListener("touchstart", () => {}, { passive: true });

  setStale(true);
  render();
  connect();
})();
