// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The page: the shapes, their fields and the rolled sections from the
// library, every answer from its evaluation (korvan_evaluate,
// korvan_section) with the drawing's sheet; the state lives in the address.
"use strict";
(async () => {
  const korvan = await createKorvan();
  const call = (name, ...args) => JSON.parse(korvan.ccall(name, "string", args.map((a) => typeof a === "number" ? "number" : "string"), args));
  const shapes = call("korvan_shapes");
  const byName = new Map(shapes.map((s) => [s.name, s]));
  const SECTION = "section";  // the choice of a rolled section, beside the shapes
  const $ = (id) => document.getElementById(id);
  const shapeSelect = $("shape");
  const dimensions = $("dimensions");
  const propertiesBox = $("properties");
  const unitsSelect = $("units");
  const cm = () => unitsSelect.value === "cm" ? 1 : 0;
  const propertiesField = $("properties-field");
  const problems = $("problems");
  const sheet = $("sheet");
  const download = $("download-svg");
  for (const s of shapes) shapeSelect.add(new Option(`${s.name} (${s.alias})`, s.name));
  shapeSelect.add(new Option("rolled section (by designation)", SECTION));

  // The state in the address: #shape=rohr&D=20&d=10&properties=1, or
  // #section=IPE%20200.
  const readAddress = () => {
    const p = new Map();
    for (const part of location.hash.slice(1).split("&")) {
      if (!part) continue;
      const equals = part.indexOf("=");
      const decode = (t) => { try { return decodeURIComponent(t.replace(/\+/g, " ")); } catch { return t; } };
      p.set(decode(equals < 0 ? part : part.slice(0, equals)), equals < 0 ? "" : decode(part.slice(equals + 1)));
    }
    return p;
  };
  const fieldInputs = () => [...dimensions.querySelectorAll("input")];
  const writeAddress = () => {
    const parts = [];
    if (shapeSelect.value === SECTION) {
      parts.push("section=" + encodeURIComponent(fieldInputs()[0].value));
    } else {
      parts.push("shape=" + encodeURIComponent(shapeSelect.value));
      for (const input of fieldInputs()) parts.push(encodeURIComponent(input.name) + "=" + encodeURIComponent(input.value));
      if (propertiesBox.checked) parts.push("properties=1");
    }
    if (cm()) parts.push("units=cm");
    const hash = "#" + parts.join("&");
    if (location.hash !== hash) history.replaceState(null, "", hash);
  };

  const field = (name, labelText, note, value) => {
    const div = document.createElement("div");
    div.className = "field";
    const label = document.createElement("label");
    label.htmlFor = "field-" + name;
    label.textContent = labelText;
    const input = document.createElement("input");
    input.id = "field-" + name;
    input.name = name;
    input.autocomplete = "off";
    input.spellcheck = false;
    input.value = value;
    input.addEventListener("input", update);
    input.addEventListener("keydown", (event) => {
      if (event.key !== "Enter") return;
      event.preventDefault();
      const inputs = fieldInputs();
      const next = inputs[inputs.indexOf(input) + 1];
      if (next) next.focus();
    });
    const small = document.createElement("small");
    small.textContent = note;
    div.append(label, " ", input, small);
    dimensions.append(div);
    return input;
  };

  const matches = $("matches");
  const showFields = (choice, values) => {
    dimensions.replaceChildren();
    matches.replaceChildren();
    propertiesField.hidden = choice === SECTION;
    if (choice === SECTION) {
      const input = field(SECTION, "Designation", " such as IPE 200, HEB 300, L 100x100x10", values.get(SECTION) ?? "");
      input.setAttribute("aria-controls", "matches");
      return;
    }
    for (const d of byName.get(choice).dimensions) {
      field(d.name, d.name, " " + d.description + " [mm]" + (d.required ? "" : " (may be left out)"), values.get(d.name) ?? "").inputMode = "decimal";
    }
  };

  // The rolled sections that begin with what is typed, to choose from.
  const offerSections = (typed) => {
    matches.replaceChildren();
    const found = call("korvan_sections", typed);
    if (found.length === 1 && found[0] === typed) return;
    for (const designation of found.slice(0, 12)) {
      const item = document.createElement("li");
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = designation;
      button.addEventListener("click", () => {
        const input = fieldInputs()[0];
        input.value = designation;
        update();
        input.focus();
      });
      item.append(button);
      matches.append(item);
    }
    if (found.length > 12) {
      const item = document.createElement("li");
      item.textContent = `… ${found.length - 12} more`;
      matches.append(item);
    }
  };

  const showValues = (table, caption, values) => {
    table.replaceChildren();
    if (values.length === 0) return;
    table.createCaption().textContent = caption;
    for (const v of values) {
      const row = table.insertRow();
      row.insertCell().textContent = v.key;
      const cell = row.insertCell();
      cell.dataset.key = v.key;
      cell.dataset.value = v.value;
      cell.textContent = v.text;
      row.insertCell().textContent = "[" + v.unit + "]";
    }
  };

  const clearAnswer = () => {
    $("results").replaceChildren();
    $("property-values").replaceChildren();
    sheet.replaceChildren();
    download.removeAttribute("href");
  };

  // The address is written at most every 150 ms (the browser ignores a
  // flood of history changes), the last change always; the page is ready
  // once the answer is shown and the address holds its input.
  let lastWrite = -Infinity;
  let pendingWrite = null;
  const saveAddress = () => {
    pendingWrite = null;
    lastWrite = performance.now();
    writeAddress();
    // When the first answer was shown, in ms after the page was opened.
    if (document.body.dataset.firstAnswer === undefined) document.body.dataset.firstAnswer = performance.now().toFixed(1);
    document.body.dataset.state = "ready";
  };
  const scheduleAddress = () => {
    const wait = lastWrite + 150 - performance.now();
    if (wait <= 0 && pendingWrite === null) saveAddress();
    else if (pendingWrite === null) pendingWrite = setTimeout(saveAddress, Math.max(wait, 0));
  };
  window.addEventListener("pagehide", () => { if (pendingWrite !== null) { clearTimeout(pendingWrite); saveAddress(); } });

  function update() {
    const started = performance.now();
    document.body.dataset.state = "busy";
    const inputs = fieldInputs();
    let answer;
    if (shapeSelect.value === SECTION) {
      offerSections(inputs[0].value.trim());
      answer = call("korvan_section", inputs[0].value.trim(), cm());
    } else {
      answer = call("korvan_evaluate", shapeSelect.value, inputs.map((i) => i.value.trim()).join("\n"), propertiesBox.checked ? 1 : 0, cm());
    }
    problems.replaceChildren();
    for (const i of inputs) {
      i.removeAttribute("aria-invalid");
      i.removeAttribute("aria-describedby");
    }
    if (answer.problem) {
      // The values of the last good input stay until the problem is mended.
      if (answer.problem.message) {
        const alert = document.createElement("p");
        alert.setAttribute("role", "alert");
        alert.dataset.for = answer.problem.for;
        alert.id = "problem";
        alert.textContent = answer.problem.message;
        problems.append(alert);
        const bad = inputs.find((i) => i.name === answer.problem.for);
        if (bad) {
          bad.setAttribute("aria-invalid", "true");
          bad.setAttribute("aria-describedby", "problem");
        }
      }
    } else {
      const rolled = shapeSelect.value === SECTION;
      showValues($("results"), rolled ? `${answer.section}: torsion constants` : "Results", answer.results);
      showValues($("property-values"), "Properties", answer.properties);
      // The sheet as korvan -f svg writes it, inline (without the XML
      // declaration) and as a download.
      sheet.innerHTML = answer.svg.replace(/^<\?xml[^>]*\?>\s*/, "");
      download.href = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(answer.svg);
      download.download = (rolled ? answer.section.replace(/\s+/g, "_") : shapeSelect.value) + ".svg";
    }
    // How long the answer took to compute and show, in ms (for benchmarks).
    document.body.dataset.answerMs = (performance.now() - started).toFixed(2);
    scheduleAddress();
  }

  const fromAddress = () => {
    const p = readAddress();
    const choice = p.has(SECTION) ? SECTION : byName.has(p.get("shape")) ? p.get("shape") : (shapes[1] ?? shapes[0]).name;
    shapeSelect.value = choice;
    propertiesBox.checked = p.get("properties") === "1";
    unitsSelect.value = p.get("units") === "cm" ? "cm" : "mm";
    showFields(choice, p);
    clearAnswer();
    update();
  };
  shapeSelect.addEventListener("change", () => {
    showFields(shapeSelect.value, new Map());
    clearAnswer();
    update();
  });
  propertiesBox.addEventListener("change", update);
  unitsSelect.addEventListener("change", update);
  window.addEventListener("hashchange", fromAddress);
  fromAddress();
})();
